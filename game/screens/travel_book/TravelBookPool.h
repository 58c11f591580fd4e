#pragma once
// The travel book's pages, kept for reuse: front and back pages are taken for a section's
// paper and given back when the book is emptied. The pool only grows, six of each at a time
// once it runs dry; no page is ever destroyed.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <vector>

namespace TravelBook {
class TravelBookPageController;
}

namespace Pool {

class TravelBookPool : public SingletonBehaviour<TravelBookPool> {
public:
    static constexpr int kGrowBy = 6;

    int initialPoolCapacity = 15;
    // Not read: the back pages always grow with the front pages.
    int initialPoolCapacityForBackPage = 15;

    void InitPool(int capacity);
    TravelBook::TravelBookPageController* GetFrontPage();
    Engine::GameObject* GetBackPage();
    void ReturnFrontPage(TravelBook::TravelBookPageController* page);
    void ReturnBackPage(Engine::GameObject* page);

    int FrontPagesMade() const { return frontMade_; }
    int FrontPagesInPool() const { return static_cast<int>(inactiveInstances.size()); }

protected:
    void Start() override;

private:
    std::vector<Engine::Ref<TravelBook::TravelBookPageController>> inactiveInstances;
    std::vector<Engine::Ref<Engine::GameObject>> inactiveInstancesForBackPage;
    int frontMade_ = 0;
};

}  // namespace Pool
