#pragma once
// The region codes the back-end services share, numbered 0 to 48 in this order (not
// alphabetical: BE stands before BD and PL before PK). Every record that carries a region has
// its own enumeration type declared with LEXORA_REGION_ENUM(RegionEnum).

#include "game/backend/model/Model.h"

#define LEXORA_REGION_ENUM(Name)                                                                                    \
    LEXORA_ENUM(Name, AE, AR, AT, AU, BE, BD, BR, CA, CH, CN, DE, DK, EG, ES, FI, FR, GB, HK, ID, IN, IS, IT, JP, KR, \
                KZ, LATAM, LU, MX, MY, NA, NG, NL, NO, PL, PK, QA, RU, SA, SE, SG, TH, TR, UK, US, VN, WORLDWIDE, EMEA, \
                APAC, OTHER)                                                                                        \
    LEXORA_ENUM_WIRES(Name, "AE", "AR", "AT", "AU", "BE", "BD", "BR", "CA", "CH", "CN", "DE", "DK", "EG", "ES", "FI", \
                      "FR", "GB", "HK", "ID", "IN", "IS", "IT", "JP", "KR", "KZ", "LATAM", "LU", "MX", "MY", "NA", "NG", \
                      "NL", "NO", "PL", "PK", "QA", "RU", "SA", "SE", "SG", "TH", "TR", "UK", "US", "VN", "WORLD_WIDE",  \
                      "EMEA", "APAC", "OTHER")
