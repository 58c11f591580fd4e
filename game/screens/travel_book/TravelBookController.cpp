/*
 * Grows and shrinks the list of papers in a book while the player leafs through it. InitBook adds
 * the opening city and goes to its section; after that each finished flip reaches OnPageFlipped,
 * which adds a neighbouring city at whichever end was reached. AddCity takes pages from a pool and
 * Reset hands them back, so Reset has to run before the book is opened on another city. The first
 * and last papers are the covers, and the insert positions, button states and page numbers all
 * count on that.
 */
#include "game/screens/travel_book/TravelBookController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/travel_book/TravelBookPageController.h"
#include "game/screens/travel_book/TravelBookPool.h"
#include "platform/ui/Book.h"

#include <algorithm>
#include <exception>

namespace TravelBook {
namespace {

// Sections in a city; valid section indices are 0 to 5.
constexpr int kSections = 6;

// Sets anchors, offsets and scale afresh, so nothing from a pooled page's earlier use or from the
// change of parent affects its place in the book.
void FillHalf(Engine::GameObject* page, bool right) {
    auto* rect = static_cast<Engine::RectTransform*>(page->transform());
    rect->SetAnchors({right ? 0.5f : 0.0f, 0}, {right ? 1.0f : 0.5f, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    page->transform()->localScale = {1, 1, 1};
}

}  // namespace

// The listener goes through a Ref, so a flip reported after this controller is gone does nothing.
void TravelBookController::Start() {
    if (Platform::UI::Book* target = book.Get()) {
        Engine::Ref<TravelBookController> self(this);
        flipped_ = target->OnFlip().Subscribe([self] {
            if (auto* controller = self.Get()) controller->OnPageFlipped();
        });
    }
}

int TravelBookController::CurrentCity() {
    auto data = GameDataController::instance();
    return data ? data->GetCityIndex() : 0;
}

TravelBookController::CityPages TravelBookController::ReadCity(int city) {
    CityPages pages;
    auto texts = Manager::LocalizationManager::instance();
    if (texts) {
        try {
            // An exception here costs only the name: it is logged, cityName stays empty and the
            // other texts are still read.
            pages.cityName = texts->GetCityName(city);
        } catch (const std::exception& e) {
            Engine::Log::Error(e.what());
        }
        pages.sectionNames = texts->GetSectionNames(city);
        pages.descriptions = texts->GetSectionDescriptions(city);
    }
    if (auto art = LevelMenuInfoHolder::instance()) pages.pictures = art->GetSectionSprites(city).value_or(std::vector<std::string>{});
    // A city without its texts or pictures still lays out: its pages show what there is.
    pages.sectionNames.resize(kSections);
    pages.descriptions.resize(kSections);
    pages.pictures.resize(kSections);
    return pages;
}

// Inserts one city's papers next to those already in the book and keeps the player on the same
// page. Without a book or a pool it does nothing, and the city is not recorded as added.
void TravelBookController::AddCity(int city) {
    Platform::UI::Book* target = book.Get();
    auto pool = Pool::TravelBookPool::instance();
    if (!target || !pool) return;
    // A city already in the book is skipped, so its pages cannot appear twice.
    if (std::find(addedCities.begin(), addedCities.end(), city) != addedCities.end()) return;
    bool before = !addedCities.empty();
    bool prepend = before && city < addedMaxCityIndex;
    addedCities.push_back(city);
    // Reset clears the list but not these two, so the first city overwrites them instead of being
    // compared with old values.
    addedMinCityIndex = before ? std::min(addedMinCityIndex, city) : city;
    addedMaxCityIndex = before ? std::max(addedMaxCityIndex, city) : city;
    // Refreshed before the papers are made, since the test for the unfinished section uses it, and
    // so does OnPageFlipped later.
    currentCityIndex = CurrentCity();

    CityPages pages = ReadCity(city);
    int last = kSections - 1;
    std::string notFinished;
    if (city == currentCityIndex) {
        auto data = GameDataController::instance();
        // The current city stops at the section reached: index 2 gives three papers, the third
        // with the not-finished text in place of its description.
        last = data ? data->GetLastCitySectionIndex() : 0;
        auto texts = Manager::LocalizationManager::instance();
        notFinished = texts ? texts->GetLocalizedValue(kNotFinishedKey) : std::string();
    }
    std::vector<Platform::UI::Paper> papers;
    for (int s = 0; s <= last; ++s) {
        TravelBookPageController* front = pool->GetFrontPage();
        Engine::GameObject* back = pool->GetBackPage();
        front->transform()->SetParent(target->transform(), false);
        back->transform()->SetParent(target->transform(), false);
        FillHalf(front->gameObject(), true);
        FillHalf(back, false);
        bool unfinished = city == currentCityIndex && s == last;
        front->SetPage(pages.cityName, pages.sectionNames[s], unfinished ? notFinished : pages.descriptions[s], pages.pictures[s]);
        papers.push_back({front->gameObject(), back});
    }
    int count = static_cast<int>(papers.size());
    auto& array = target->papers;
    // The first city and an earlier one go right after the cover, at index 1; a later one goes
    // just before the back cover. The clamps keep the position inside a list that has no covers.
    auto at = (!before || prepend) ? array.begin() + std::min<size_t>(1, array.size())
                                   : array.begin() + std::max<ptrdiff_t>(0, static_cast<ptrdiff_t>(array.size()) - 1);
    array.insert(at, papers.begin(), papers.end());
    target->StartFlippingPaper = 0;
    target->EndFlippingPaper = static_cast<int>(array.size()) - 1;
    if (prepend) {
        // Papers put in front shift the open page: with six added, paper 1 becomes paper 7, so the
        // index moves by the same count.
        target->SetCurrentPaper(target->CurrentPaper() + count);
    } else if (!before) {
        target->SetCurrentPaper(1);
    } else {
        target->UpdatePages();
    }
    UpdateButtons();
}

void TravelBookController::UpdateButtons() {
    Platform::UI::Book* target = book.Get();
    if (!target) return;
    int length = static_cast<int>(target->papers.size());
    // The last section page sits just before the back cover: with 8 papers that is index 6, and
    // next is switched off there. Previous is switched off at 1, so the buttons do not lead onto a
    // cover.
    if (auto* next = nextButton.Get()) next->SetInteractable(length != target->CurrentPaper() + 2);
    if (auto* previous = previousButton.Get()) previous->SetInteractable(target->CurrentPaper() != 1);
}

void TravelBookController::InitBook(int city, int section) {
    AddCity(city);
    // The cover is paper 0, so section s is on paper s + 1. This holds only while this city stands
    // first, so the page is set before an earlier city goes in front.
    SetPage(section + 1);
    if (city > 0 && section == 0) {
        AddCity(city - 1);
    } else if (section == kSections - 1) {
        currentCityIndex = CurrentCity();
        if (addedMaxCityIndex < currentCityIndex) AddCity(city + 1);
    }
}

void TravelBookController::SetPage(int pageNo) {
    if (Platform::UI::Book* target = book.Get()) target->SetCurrentPaper(pageNo);
    UpdateButtons();
}

// Runs after a flip and extends the book at an edge, down to city 0 and up to the current city.
// The buttons come last, because added papers can make a direction available again.
void TravelBookController::OnPageFlipped() {
    Platform::UI::Book* target = book.Get();
    if (!target) return;
    if (target->CurrentPaper() == 1 && addedMinCityIndex > 0) AddCity(addedMinCityIndex - 1);
    if (static_cast<int>(target->papers.size()) == target->CurrentPaper() + 2 && addedMaxCityIndex < currentCityIndex) {
        AddCity(addedMaxCityIndex + 1);
    }
    UpdateButtons();
}

void TravelBookController::Reset() {
    addedCities.clear();
    Platform::UI::Book* target = book.Get();
    if (!target) return;
    auto pool = Pool::TravelBookPool::instance();
    auto& array = target->papers;
    if (array.size() > 2) {
        // Visits the papers between the covers only. They go back to the pool before the erase
        // below drops the references to them.
        for (size_t i = 1; i + 1 < array.size(); ++i) {
            if (pool) {
                pool->ReturnFrontPage(array[i].Front ? array[i].Front->GetComponent<TravelBookPageController>() : nullptr);
                pool->ReturnBackPage(array[i].Back);
            }
        }
        array.erase(array.begin() + 1, array.end() - 1);
    }
    target->StartFlippingPaper = 1;
    target->EndFlippingPaper = 1;
    target->SetCurrentPaper(1);
}

TravelBookPageController* TravelBookController::CurrentFrontPage() const {
    Platform::UI::Book* target = book.Get();
    if (!target || target->papers.empty()) return nullptr;
    // A cover's front has no TravelBookPageController, so the lookup yields null there.
    Engine::GameObject* front = target->papers[target->CurrentPaper()].Front;
    return front ? front->GetComponent<TravelBookPageController>() : nullptr;
}

void TravelBookController::PlayPageSoundFX() {
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kPageTurnSound);
}

void TravelBookController::OnClickNext() {
    Platform::UI::Book* target = book.Get();
    // The sound comes last in the chain: it plays only if FlipRight reports that the flip was
    // accepted.
    if (target && static_cast<int>(target->papers.size()) != target->CurrentPaper() + 2 && target->FlipRight()) PlayPageSoundFX();
}

void TravelBookController::OnClickPrevious() {
    Platform::UI::Book* target = book.Get();
    if (target && target->CurrentPaper() != 1 && target->FlipLeft()) PlayPageSoundFX();
}

}  // namespace TravelBook
