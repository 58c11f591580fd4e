/*
 * Declares the test-device operations, which post JSON bodies except for the pairing status query.
 */
#pragma once
// Quality-assurance test devices: pairing, test logs, remote-configuration snapshots.

#include "game/api/game/Client.h"
#include "game/api/game/model/QaRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class QATestObservabilityApi : public Client::Endpoint<QATestObservabilityApi> {
public:
    // Pair and Status share one path and differ by verb: POST sends a pairing request, GET asks by
    // deviceId. Logs takes a list, so even a single entry must be wrapped in one, despite the
    // singular body name.
    LEXORA_ENDPOINT(QATestObservabilityApi)
    LEXORA_OPERATION(Logs, Op<Ptr<IngestLogsResponse>>(kPost, "/v1/qa/logs", Body<List<TestLogRequest>>("testLogRequest")))
    LEXORA_OPERATION(Pair, Op<Ptr<PairDeviceResponse>>(kPost, "/v1/qa/pairing", Body<Ptr<PairDeviceRequest>>("pairDeviceRequest")))
    LEXORA_OPERATION(RemoteConfig, Op<Ptr<RemoteConfigSnapshotResponse>>(kPost, "/v1/qa/remote-config",
                                                                  Body<Ptr<RemoteConfigSnapshotRequest>>("remoteConfigSnapshotRequest")))
    LEXORA_OPERATION(Status, Op<Ptr<PairingStatusResponse>>(kGet, "/v1/qa/pairing", Query<Text>("deviceId")))
};

}  // namespace Tarvo::BGameApi::Api
