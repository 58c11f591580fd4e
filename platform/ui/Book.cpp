/*
 * Draws an open book by switching page objects on and off and squeezing the turning one in width.
 * Starting a flip only sets a direction, resets a timer and redraws; the per-frame update advances
 * that timer, and each redraw works out the visible pages and their fold from the current paper,
 * the direction and the elapsed time. The flip itself changes the paper number only on landing.
 */
#include "platform/ui/Book.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::UI {

void Book::SetCurrentPaper(int paper) {
    currentPaper_ = papers.empty() ? 0 : std::clamp(paper, 0, static_cast<int>(papers.size()) - 1);
    UpdatePages();
}

void Book::Show(Engine::GameObject* page, bool rightSide, float foldScale) {
    if (!page) return;
    page->SetActive(true);
    // A right page folds about its left edge (the spine), a left page about its right edge.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(page->transform())) rect->SetPivot({rightSide ? 0.0f : 1.0f, 0.5f});
    page->transform()->localScale = {foldScale, 1, 1};
    // The last sibling draws on top, so the order of the Show calls decides which page covers
    // which.
    page->transform()->SetAsLastSibling();
}

void Book::UpdatePages() {
    for (const Paper& paper : papers) {
        if (paper.Front) paper.Front->SetActive(false);
        if (paper.Back) paper.Back->SetActive(false);
    }
    int count = static_cast<int>(papers.size());
    if (count == 0) return;
    currentPaper_ = std::clamp(currentPaper_, 0, count - 1);
    // A duration of zero or less counts as finished, which also avoids the division.
    float t = flipSeconds <= 0 ? 1 : std::clamp(flipElapsed_ / flipSeconds, 0.0f, 1.0f);
    if (flipping_ == 0) {
        if (currentPaper_ > 0) Show(papers[currentPaper_ - 1].Back, false, 1);
        Show(papers[currentPaper_].Front, true, 1);
        return;
    }
    // Turning from paper p to p + 1: first p's front folds away over p + 1's front, then
    // p's back unfolds on the left over p - 1's back. Backwards is the same in reverse.
    int from = flipping_ > 0 ? currentPaper_ : currentPaper_ - 1;
    float firstHalf = t < 0.5f ? 1 - t * 2 : 0;
    float secondHalf = t < 0.5f ? 0 : t * 2 - 1;
    // At t = 0.25 a forward turn has the front at half width and no back; the swap gives a
    // backward turn the back at half width and no front.
    if (flipping_ < 0) std::swap(firstHalf, secondHalf);
    if (from > 0) Show(papers[from - 1].Back, false, 1);
    if (from + 1 < count) Show(papers[from + 1].Front, true, 1);
    if (firstHalf > 0) Show(papers[from].Front, true, firstHalf);
    if (secondHalf > 0) Show(papers[from].Back, false, secondHalf);
}

bool Book::FlipRight() {
    // EndFlippingPaper is the highest paper a flip may land on: with 3, a flip from 2 can start
    // and one from 3 is refused.
    if (flipping_ != 0 || currentPaper_ + 1 >= static_cast<int>(papers.size()) || currentPaper_ + 1 > EndFlippingPaper) return false;
    flipping_ = 1;
    flipElapsed_ = 0;
    UpdatePages();
    return true;
}

bool Book::FlipLeft() {
    if (flipping_ != 0 || currentPaper_ <= 0 || currentPaper_ - 1 < StartFlippingPaper) return false;
    flipping_ = -1;
    flipElapsed_ = 0;
    UpdatePages();
    return true;
}

void Book::Update() {
    if (flipping_ == 0) return;
    flipElapsed_ += Engine::Time::deltaTime();
    if (flipElapsed_ < flipSeconds) {
        UpdatePages();
        return;
    }
    // The paper and direction are settled before the event, so a listener sees the book at rest
    // and can start another flip.
    currentPaper_ += flipping_;
    flipping_ = 0;
    UpdatePages();
    onFlip_.Invoke();
}

bool AutoFlip::FlipRightPage() {
    Book* target = book.Get();
    return target && target->FlipRight();
}

bool AutoFlip::FlipLeftPage() {
    Book* target = book.Get();
    return target && target->FlipLeft();
}

void ShineEffect::LateUpdate() {
    Engine::Image* image = overlay.Get();
    if (!image) return;
    float f = std::clamp(effectFactor, 0.0f, 1.0f);
    // Half a sine wave: with the default maximum, factor 0.25 gives an alpha of about 0.46 and 0.5
    // the full 0.65.
    image->color.a = maxAlpha * std::sin(f * std::numbers::pi_v<float>);
}

}  // namespace Platform::UI
