/*
 * Builds the complete list of sorting layers from the header's names and hands it to the engine in
 * one call, default layer first.
 */
#include "game/core/data/GameConstants.h"

#include "engine/world2d/SortingLayer.h"

#include <string>

void GameConstants::RegisterSortingLayers() {
    Engine::SortingLayer::SetLayers({std::string(Engine::SortingLayer::kDefaultName), std::string(LAYER_BACKGROUND),
                                     std::string(LAYER_PLATE_AND_GRID), std::string(LAYER_FLOATINGS),
                                     std::string(LAYER_PLATE_COLLECTABLES), std::string(LAYER_COLLECTABLE_LINES)});
}
