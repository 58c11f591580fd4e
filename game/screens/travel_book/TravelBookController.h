#pragma once
// Fills the travel book city by city: one paper per section reached (the current city's pages
// stop at the current section, which says it is not finished yet), between the cover and the
// back cover. The book opens on one city and adds the neighbouring city when the player
// leafs to either end, never beyond the current city, so a city's pages are built only when
// the player gets to its edge.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Platform::UI {
class Book;
}

namespace TravelBook {

class TravelBookPageController;

class TravelBookController : public Engine::Behaviour {
public:
    static constexpr const char* kNotFinishedKey = "not_finished";
    // The page-turn sound, under "Sounds/".
    static constexpr const char* kPageTurnSound = "UI_Swipe";

    // What a city's pages show; read from the texts and the art when a city is added.
    struct CityPages {
        std::string cityName;
        std::vector<std::string> sectionNames, descriptions, pictures;
    };

    Engine::Ref<Platform::UI::Book> book;
    Engine::Ref<Engine::Button> previousButton, nextButton;
    int cityIndex = 0;  // the city the test action adds
    std::vector<int> addedCities;
    int addedMinCityIndex = 0;
    int addedMaxCityIndex = 0;
    int currentCityIndex = 0;

    void InitBook(int cityIndex, int sectionIndex);
    void AddCity(int cityIndex);
    void SetPage(int pageNo);
    void Reset();
    void OnPageFlipped();
    void PlayPageSoundFX();
    void AddCityForTest() { AddCity(cityIndex); }
    // The buttons' clicks: turn the page with the flip animation.
    void OnClickNext();
    void OnClickPrevious();

    // The section page shown on the right, or null on a cover.
    TravelBookPageController* CurrentFrontPage() const;
    // A city's texts and pictures, six of each (empty where the data has none).
    static CityPages ReadCity(int cityIndex);

protected:
    void Start() override;

private:
    void UpdateButtons();
    static int CurrentCity();

    Engine::EventToken flipped_;
};

}  // namespace TravelBook
