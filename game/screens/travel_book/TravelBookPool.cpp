/*
 * Keeps two stacks of hidden pages, one of fronts and one of backs. Taking a page pops it,
 * detaches it from the pool and shows it; returning it puts it back under the pool, hidden. A
 * front page is also blanked on its return, so its next user finds no old texts.
 */
#include "game/screens/travel_book/TravelBookPool.h"

#include "engine/core/GameObject.h"
#include "game/screens/travel_book/TravelBookPageController.h"

namespace Pool {

// Only the registered instance fills itself, and only if no front page exists yet: a page asked
// for before Start has already made the pool grow.
void TravelBookPool::Start() {
    if (instance().Get() == this && frontMade_ == 0) InitPool(initialPoolCapacity);
}

void TravelBookPool::InitPool(int capacity) {
    if (capacity <= 0) return;
    for (int i = 0; i < capacity; ++i) {
        TravelBook::TravelBookPageController* page = TravelBook::CreateTravelBookFrontPage(gameObject());
        page->Reset();
        page->gameObject()->SetActive(false);
        inactiveInstances.emplace_back(page);
        ++frontMade_;
    }
    // Backs are made in the same number as fronts, so running out of either kind adds to both
    // stacks.
    for (int i = 0; i < capacity; ++i) {
        Engine::GameObject* page = TravelBook::CreateTravelBookBackPage(gameObject());
        page->SetActive(false);
        inactiveInstancesForBackPage.emplace_back(page);
    }
}

TravelBook::TravelBookPageController* TravelBookPool::GetFrontPage() {
    while (true) {
        // Checked on every round, because back() on an empty vector is undefined. A stored
        // reference whose page is gone gives null and is dropped, and the loop tries the next one.
        if (inactiveInstances.empty()) InitPool(kGrowBy);
        Engine::Ref<TravelBook::TravelBookPageController> ref = inactiveInstances.back();
        inactiveInstances.pop_back();
        if (TravelBook::TravelBookPageController* page = ref.Get()) {
            page->transform()->SetParent(nullptr, false);
            page->gameObject()->SetActive(true);
            return page;
        }
    }
}

Engine::GameObject* TravelBookPool::GetBackPage() {
    while (true) {
        if (inactiveInstancesForBackPage.empty()) InitPool(kGrowBy);
        Engine::Ref<Engine::GameObject> ref = inactiveInstancesForBackPage.back();
        inactiveInstancesForBackPage.pop_back();
        if (Engine::GameObject* page = ref.Get()) {
            page->transform()->SetParent(nullptr, false);
            page->SetActive(true);
            return page;
        }
    }
}

void TravelBookPool::ReturnFrontPage(TravelBook::TravelBookPageController* page) {
    if (!page) return;
    page->transform()->SetParent(transform(), true);
    page->Reset();
    page->gameObject()->SetActive(false);
    inactiveInstances.emplace_back(page);
}

void TravelBookPool::ReturnBackPage(Engine::GameObject* page) {
    if (!page) return;
    page->transform()->SetParent(transform(), true);
    page->SetActive(false);
    inactiveInstancesForBackPage.emplace_back(page);
}

}  // namespace Pool
