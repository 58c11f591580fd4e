/*
 * Models the settings as a tree. The envelope holds the document, which splits into CommonSettings
 * for the kits and AdsSettings for the ad products; a product's settings hold platform pairs, and
 * a pair holds a value or a field record for Android and for iOS. The declarations run from the
 * leaves up to the envelope, since a record must be declared before another names it. The
 * mediation, network and validation records stand outside this tree.
 */
#pragma once
// A game's settings as the game settings API answers them: mediation configurations and
// networks, the validation report, and the settings document with the kits' keys and the ad
// setup per product and platform. Keys and tokens print masked in the text form.

#include "game/backend/model/Model.h"

namespace Tarvo::BGameApi::Model {
using namespace Backend::Model::Declare;

struct MediationConfigResponse {
    LEXORA_RECORD(MediationConfigResponse, (Guid, Id, Optional), (Text, Key, Required), (Text, Name, Required),
                  (List<Text>, Providers, Required))
};
struct NetworkResponse {
    LEXORA_RECORD(NetworkResponse, (Text, Name, Required), (Text, Key, Required), (bool, Active, Required))
};
struct MediationNetworksResponse {
    LEXORA_RECORD(MediationNetworksResponse, (Text, Mediation, Required), (Text, MediationKey, Required), (Text, Group, Required),
                  (List<NetworkResponse>, Networks, Required))
};
// Networks is a plain list of Text here, while the member of the same name in
// MediationNetworksResponse holds full NetworkResponse records with their Active flag.
struct GameNetworksResponse {
    LEXORA_RECORD(GameNetworksResponse, (List<MediationNetworksResponse>, Mediations, Required), (List<Text>, Networks, Required))
};
struct ValidationIssue {
    LEXORA_RECORD(ValidationIssue, (Text, Path, Required), (Text, Section, Required), (Text, Field, Required),
                  (Text, Message, Required))
};
// Valid and Issues are separate members and the record does not tie them together, so code that
// needs the details reads the list and code that needs the verdict reads the flag.
struct ValidationResponse {
    LEXORA_RECORD(ValidationResponse, (bool, Valid, Required), (List<ValidationIssue>, Issues, Required))
};

// Field records: the values of one platform.
struct AdUnitTriple {
    LEXORA_RECORD(AdUnitTriple, (Text, BannerAdUnitId, Optional), (Text, InterstitialAdUnitId, Optional),
                  (Text, RewardedAdUnitId, Optional))
};
// Enabled is Required but the three unit ids are Optional, so Enabled being true does not promise
// that any id is present.
struct Waterfall3Fields {
    LEXORA_RECORD(Waterfall3Fields, (bool, Enabled, Required), (Text, InterstitialHighUnitId, Optional),
                  (Text, InterstitialMediumUnitId, Optional), (Text, InterstitialMainUnitId, Optional))
};
struct NeftaFields {
    LEXORA_RECORD(NeftaFields, (bool, Enabled, Required), (Text, AppId, Optional), (Text, InterstitialBUnitId, Optional),
                  (Text, RewardedBUnitId, Optional))
};
// Repeats the three unit ids of AdUnitTriple and adds AppKey. The Secret mark belongs to AppKey
// alone; the unit ids carry no such mark.
struct CloudXFields {
    LEXORA_RECORD(CloudXFields, (Text, AppKey, Optional | Secret), (Text, BannerAdUnitId, Optional), (Text, InterstitialAdUnitId, Optional),
                  (Text, RewardedAdUnitId, Optional))
};
struct AppOpenAdsFields {
    LEXORA_RECORD(AppOpenAdsFields, (Text, AdUnitId, Optional))
};
struct AmazonApsFields {
    LEXORA_RECORD(AmazonApsFields, (Text, AppId, Optional), (Text, BannerSlotId, Optional), (Text, VideoInterstitialSlotId, Optional),
                  (Text, RewardedVideoSlotId, Optional))
};
// The rewarded ids form a Required list, unlike the two single Optional ids beside them, so having
// none is expressed by an empty list and not by a missing member.
struct AdMobBackfillFields {
    LEXORA_RECORD(AdMobBackfillFields, (Text, BannerAdUnitId, Optional), (Text, InterstitialAdUnitId, Optional),
                  (List<Text>, RewardedAdUnitIds, Required))
};

// Platform pairs: one value for Android and one for iOS.
#define LEXORA_PLATFORM_PAIR(Name, Type) \
    struct Name {                        \
        LEXORA_RECORD(Name, (Type, Android, Optional), (Type, Ios, Optional)) \
    };
// The second argument is the member type as written: Text for plain values, a Ptr for field
// records. PlatformValuesNeftaFields, for example, becomes a struct whose Android and Ios are both
// Ptr<NeftaFields>. Both sides are Optional, so check the side you need before reading through it.
LEXORA_PLATFORM_PAIR(PlatformValuesString, Text)
LEXORA_PLATFORM_PAIR(PlatformValuesAdUnitTriple, Ptr<AdUnitTriple>)
LEXORA_PLATFORM_PAIR(PlatformValuesWaterfall3Fields, Ptr<Waterfall3Fields>)
LEXORA_PLATFORM_PAIR(PlatformValuesNeftaFields, Ptr<NeftaFields>)
LEXORA_PLATFORM_PAIR(PlatformValuesCloudXFields, Ptr<CloudXFields>)
LEXORA_PLATFORM_PAIR(PlatformValuesAppOpenAdsFields, Ptr<AppOpenAdsFields>)
LEXORA_PLATFORM_PAIR(PlatformValuesAmazonApsFields, Ptr<AmazonApsFields>)
LEXORA_PLATFORM_PAIR(PlatformValuesAdMobBackfillFields, Ptr<AdMobBackfillFields>)
#undef LEXORA_PLATFORM_PAIR

// Settings per ad product.
struct MaxSettings {
    // The three pairs are Required although their sides are Optional: a game with no iOS waterfall
    // still has a Waterfall3 pair, with Ios left out.
    LEXORA_RECORD(MaxSettings, (Ptr<PlatformValuesAdUnitTriple>, AdConfig, Required),
                  (Ptr<PlatformValuesWaterfall3Fields>, Waterfall3, Required), (Ptr<PlatformValuesNeftaFields>, Nefta, Required))
};
// Makes a settings record with one Required pair named AdConfig; CloudXSettings, for example, gets
// a Ptr<PlatformValuesCloudXFields>. MaxSettings cannot come from this macro because it holds two
// further pairs.
#define LEXORA_SINGLE_PAIR_SETTINGS(Name, Pair) \
    struct Name {                               \
        LEXORA_RECORD(Name, (Ptr<Pair>, AdConfig, Required)) \
    };
LEXORA_SINGLE_PAIR_SETTINGS(AdUnitOnlySettings, PlatformValuesAdUnitTriple)
LEXORA_SINGLE_PAIR_SETTINGS(CloudXSettings, PlatformValuesCloudXFields)
LEXORA_SINGLE_PAIR_SETTINGS(AppOpenAdsSettings, PlatformValuesAppOpenAdsFields)
LEXORA_SINGLE_PAIR_SETTINGS(AmazonApsSettings, PlatformValuesAmazonApsFields)
LEXORA_SINGLE_PAIR_SETTINGS(AdMobBackfillSettings, PlatformValuesAdMobBackfillFields)
#undef LEXORA_SINGLE_PAIR_SETTINGS

struct AdsSettings {
    // MediationConfig is the one Required member. The products are Optional, so test a product's
    // pointer before following it to AdConfig and then to a platform.
    LEXORA_RECORD(AdsSettings, (Ptr<PlatformValuesString>, MediationConfig, Required), (Ptr<MaxSettings>, Max, Optional),
                  (Ptr<AdUnitOnlySettings>, AdMobMediation, Optional), (Ptr<CloudXSettings>, CloudX, Optional),
                  (Ptr<AppOpenAdsSettings>, AppOpenAds, Optional), (Ptr<AmazonApsSettings>, AmazonAps, Optional),
                  (Ptr<AdMobBackfillSettings>, AdMobBackfill, Optional))
};

// The kits' settings.
struct GoogleMobileAdsSettings {
    LEXORA_RECORD(GoogleMobileAdsSettings, (Text, AndroidAppId, Optional), (Text, IosAppId, Optional))
};
// ClientToken is marked Secret and FacebookAppId is not, so the mark has to be set member by
// member.
struct FacebookSettings {
    LEXORA_RECORD(FacebookSettings, (Text, FacebookAppId, Optional), (Text, ClientToken, Optional | Secret))
};
struct ApplovinSettings {
    LEXORA_RECORD(ApplovinSettings, (Text, SdkKey, Optional | Secret))
};
struct AdjustSettings {
    LEXORA_RECORD(AdjustSettings, (Text, AppToken, Optional | Secret))
};
// The four kit records are Required while the values inside them are Optional, so a kit that is
// not set up is a record without values. Keep the Secret mark on EncryptionCustomKey, since the
// masking in the text form depends on it.
struct CommonSettings {
    LEXORA_RECORD(CommonSettings, (Ptr<GoogleMobileAdsSettings>, GoogleMobileAds, Required), (Ptr<FacebookSettings>, Facebook, Required),
                  (Ptr<ApplovinSettings>, Applovin, Required), (Ptr<AdjustSettings>, Adjust, Required),
                  (Text, EncryptionCustomKey, Optional | Secret))
};
struct GameSettingsDocument {
    LEXORA_RECORD(GameSettingsDocument, (Ptr<CommonSettings>, Common, Required), (Ptr<AdsSettings>, Ads, Required))
};
struct GameSettingsEnvelope {
    LEXORA_RECORD(GameSettingsEnvelope, (Ptr<GameSettingsDocument>, GameSettings, Required))
};

}  // namespace Tarvo::BGameApi::Model
