#include "game/puzzle/layout/PuzzleGenerator.h"

#include "engine/core/Strings.h"
#include "game/puzzle/supply/SubtractiveRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <unordered_map>

namespace {

int32_t Len(const std::u16string& word) { return static_cast<int32_t>(word.size()); }

std::string JoinWords(const std::vector<std::u16string>& words) {
    std::vector<std::string> parts;
    parts.reserve(words.size());
    for (const auto& w : words) parts.push_back(Engine::Strings::ToUtf8(w));
    return Engine::Strings::Join(parts, ",");
}

// Every word after the first must cross a word already placed, on a shared letter, so the
// words can all be placed only when the "shares a letter" relation links them all. Returns the
// index of a word that cannot be reached, or -1.
int32_t FirstUnreachableWord(const std::vector<std::u16string>& words) {
    const size_t n = words.size();
    if (n < 2) return -1;
    std::vector<std::u16string> letters(n);
    for (size_t i = 0; i < n; ++i) {
        letters[i] = words[i];
        std::sort(letters[i].begin(), letters[i].end());
        letters[i].erase(std::unique(letters[i].begin(), letters[i].end()), letters[i].end());
    }
    auto share = [&](size_t a, size_t b) {
        const auto& x = letters[a];
        const auto& y = letters[b];
        size_t i = 0, j = 0;
        while (i < x.size() && j < y.size()) {
            if (x[i] == y[j]) return true;
            if (x[i] < y[j]) ++i; else ++j;
        }
        return false;
    };
    std::vector<bool> reached(n, false);
    std::vector<size_t> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
        size_t at = stack.back();
        stack.pop_back();
        for (size_t k = 0; k < n; ++k) {
            if (!reached[k] && share(at, k)) {
                reached[k] = true;
                stack.push_back(k);
            }
        }
    }
    for (size_t k = 0; k < n; ++k) {
        if (!reached[k]) return static_cast<int32_t>(k);
    }
    return -1;
}

// The first bounded draw of a generator seeded with `seed`. Seeding costs a few hundred steps
// and the same seeds come back in every layout that reshuffles, so first samples are kept.
int32_t FirstDraw(int32_t seed, int32_t lo, int32_t hi) {
    thread_local std::unordered_map<int32_t, int32_t> firstSamples;
    auto it = firstSamples.find(seed);
    if (it == firstSamples.end()) {
        if (firstSamples.size() >= 65536) firstSamples.clear();
        it = firstSamples.emplace(seed, SubtractiveRandom(seed).Sample()).first;
    }
    return SubtractiveRandom::Scale(it->second, lo, hi);
}

// The reshuffle's swaps: entry i with a seeded draw j, i <= j < N, seed i * t * N.
template <typename T>
void ShuffleList(std::vector<T>& list, int32_t shuffleValue) {
    const auto count = static_cast<int32_t>(list.size());
    for (int32_t i = 0; i < count; ++i) {
        // i * t * N in wrapping 32-bit arithmetic.
        const auto seed = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<uint32_t>(i)) *
                                                                     static_cast<uint32_t>(shuffleValue) *
                                                                     static_cast<uint32_t>(count)));
        const int32_t j = FirstDraw(seed, i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

// A board's cells as bits, cell p at bit p % 64 of word p / 64.
template <int W>
using Cells = std::array<uint64_t, W>;

// Bit p of the result is bit p + s of `cells`, 0 < s < 64; past the end the bits are `fill`.
template <int W>
[[gnu::always_inline]] inline Cells<W> ShiftDown(const Cells<W>& cells, int32_t s, uint64_t fill = 0) {
    Cells<W> out;
    for (size_t k = 0; k + 1 < W; ++k) out[k] = (cells[k] >> s) | (cells[k + 1] << (64 - s));
    out[W - 1] = (cells[W - 1] >> s) | (fill << (64 - s));
    return out;
}

// Bit p of the result is bit p - s of `cells`, 0 < s < 64; before the start the bits are 0.
template <int W>
[[gnu::always_inline]] inline Cells<W> ShiftUp(const Cells<W>& cells, int32_t s) {
    Cells<W> out;
    out[0] = cells[0] << s;
    for (size_t k = 1; k < W; ++k) out[k] = (cells[k] << s) | (cells[k - 1] >> (64 - s));
    return out;
}

// Sets bits first .. first + count - 1.
void SetBits(uint64_t* words, int32_t first, int32_t count) {
    for (int32_t p = first; p < first + count; ++p) words[p >> 6] |= 1ULL << (p & 63);
}

}  // namespace

std::shared_ptr<Puzzle> PuzzleGenerator::GetPuzzle(const PuzzleWordsData& puzzleWordsData) {
    const std::vector<std::u16string>& words = puzzleWordsData.words;
    if (words.empty()) throw PuzzleLayoutError("No crossword layout: the word list is empty");
    for (const auto& w : words) {
        if (w.empty()) throw PuzzleLayoutError(fmt::format("No crossword layout for {}: it holds an empty word", JoinWords(words)));
    }
    if (int32_t lonely = FirstUnreachableWord(words); lonely >= 0) {
        throw PuzzleLayoutError(fmt::format("No crossword layout for {}: the word {} can never cross the others",
                                            JoinWords(words), Engine::Strings::ToUtf8(words[lonely])));
    }

    returnedPuzzle = std::make_shared<Puzzle>(puzzleTemplate);
    Puzzle& result = *returnedPuzzle;
    result.letters = puzzleWordsData.PlateLetters;
    result.puzzleWords.clear();
    wordsForGenerations = &words;

    InitBoardSize(words);
    Prepare(words);
    tryCount = 0;

    // The words are handled by their index in the caller's list; equal words are
    // interchangeable. `remaining` is kept longest first and otherwise in the attempt's order
    // (the caller's, or its reshuffle), so the longest remaining words are its leading run, in
    // that order.
    const auto n = static_cast<int32_t>(words.size());
    auto longestFirst = [this](std::vector<int32_t>& order) {
        std::stable_sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
            return lengths_[static_cast<size_t>(a)] > lengths_[static_cast<size_t>(b)];
        });
    };
    std::vector<int32_t> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    std::vector<int32_t> callerOrder = all;
    longestFirst(callerOrder);
    std::vector<int32_t> remaining = callerOrder;
    std::vector<std::vector<int32_t>> reshuffled(static_cast<size_t>(n));
    // How many remaining words have each length: the size of the longest group.
    std::vector<int32_t> allOfLength(static_cast<size_t>(lengths_[static_cast<size_t>(callerOrder[0])]) + 1, 0);
    for (int32_t len : lengths_) ++allOfLength[static_cast<size_t>(len)];
    std::vector<int32_t> remainingOfLength = allOfLength;
    int32_t horizontalCount = 0;
    int32_t turn = 1;
    int32_t growths = 0;

    while (!remaining.empty()) {
        // The word of the turn: from the group of the longest remaining words, entry turn mod size.
        const int32_t longest = lengths_[static_cast<size_t>(remaining[0])];
        const auto group = static_cast<uint32_t>(remainingOfLength[static_cast<size_t>(longest)]);
        const size_t pick = group == 1 ? 0 : static_cast<uint32_t>(turn) % group;
        const int32_t wordIndex = remaining[pick];

        const int32_t verticalCount = static_cast<int32_t>(placed_.size()) - horizontalCount;
        const bool horizontalFirst = GetWordDirection(horizontalCount, verticalCount);

        bool done = false;
        for (bool horizontal : {horizontalFirst, !horizontalFirst}) {
            if (!TakeStartPoint(wordIndex, horizontal)) continue;
            // Taking this word out rather than the first of equal text leaves the same words in
            // the same order.
            for (size_t k = pick + 1; k < remaining.size(); ++k) remaining[k - 1] = remaining[k];
            remaining.pop_back();
            --remainingOfLength[static_cast<size_t>(longest)];
            horizontalCount += horizontal ? 1 : 0;
            done = true;
            break;
        }

        if (!done) {
            // The attempt is abandoned: start again from the caller's order, on the same board a
            // number of times (reshuffled on wide boards), then on a bigger one.
            remaining = callerOrder;
            remainingOfLength = allOfLength;
            bool grow = false;
            if (tryCount < 2 * n) {
                ++tryCount;
            } else if (tryCount < 3 * n && column >= 11) {
                // The same reshuffles come back on every wide board size: each is made once.
                std::vector<int32_t>& order = reshuffled[static_cast<size_t>(tryCount - 2 * n)];
                if (order.empty()) {
                    order = all;
                    ShuffleList(order, tryCount);
                    longestFirst(order);
                }
                remaining = order;
                ++tryCount;
            } else {
                grow = true;
            }
            if (grow) {
                if (growths == kMaxBoardGrowths) {
                    throw PuzzleLayoutError(fmt::format("No crossword layout for {} within {} board growths (board {}x{})",
                                                        JoinWords(words), kMaxBoardGrowths, row, column));
                }
                ++growths;
                IncreaseBoardSize();
                tryCount = 0;
                ResetSearch();
            } else {
                UndoAttempt();
            }
            horizontalCount = 0;
        }
        ++turn;
    }

    // The bit search keeps no cells; the board is drawn from the words once they all fit.
    if (UseBits()) {
        ClearAndReFillBoardDefaults();
        for (const Placed& p : placed_) {
            const std::u16string& word = words[static_cast<size_t>(p.word)];
            for (int32_t i = 0; i < Len(word); ++i) {
                const int32_t cr = p.horizontal ? p.row : p.row + i;
                const int32_t cc = p.horizontal ? p.column + i : p.column;
                board[static_cast<size_t>(cr) * column + cc].MakeFull(word[static_cast<size_t>(i)]);
            }
        }
    }
    result.puzzleWords.reserve(placed_.size());
    for (const Placed& p : placed_) {
        PuzzleWord w;
        w.startRow = p.row;
        w.startColumn = p.column;
        w.word = words[static_cast<size_t>(p.word)];
        w.isHorizontal = p.horizontal;
        result.puzzleWords.push_back(std::move(w));
    }
    result.rowCount = row;
    result.columnCount = column;
    CheckPuzzle(result);
    return returnedPuzzle;
}

void PuzzleGenerator::InitBoardSize(const std::vector<std::u16string>& words) {
    int32_t longest = 0;
    int32_t sum = 0;
    for (const auto& w : words) {
        longest = std::max(longest, Len(w));
        sum += Len(w);
    }
    row = longest - 1;
    column = longest;
    bool growRow = true;
    while (static_cast<int64_t>(row) * column < sum) {
        if (growRow) ++row; else ++column;
        growRow = !growRow;
    }
}

void PuzzleGenerator::ClearAndReFillBoardDefaults() {
    board.clear();
    board.reserve(static_cast<size_t>(std::max(row, 0)) * static_cast<size_t>(std::max(column, 0)));
    for (int32_t r = 0; r < row; ++r) {
        for (int32_t c = 0; c < column; ++c) {
            board.push_back(PuzzleBoardItem{r, c, PuzzleBoardItem::DEFAULT_NUMBER, PuzzleBoardItem::kEmptyCharacter});
        }
    }
}

bool PuzzleGenerator::GetWordDirection(int32_t horizontalCount, int32_t verticalCount) {
    return verticalCount >= horizontalCount;
}

const PuzzleBoardItem* PuzzleGenerator::GetBoardItem(int32_t r, int32_t c) const {
    if (r < 0 || r >= row || c < 0 || c >= column) return nullptr;
    return &board[static_cast<size_t>(r) * column + c];
}

bool PuzzleGenerator::IsEmptyAt(int32_t r, int32_t c) const {
    const PuzzleBoardItem* item = GetBoardItem(r, c);
    return !item || item->isEmpty();
}

bool PuzzleGenerator::isLastCellEmpty(int32_t r, int32_t c) const { return IsEmptyAt(r, c); }

// Row 0 has no row above and the last row none below; on those edges only the one neighbour
// that exists is tested.
bool PuzzleGenerator::isUpAndDownCellEmpty(int32_t r, int32_t c) const {
    return IsEmptyAt(r - 1, c) && IsEmptyAt(r + 1, c);
}

bool PuzzleGenerator::isLeftAndRightCellEmpty(int32_t r, int32_t c) const {
    return IsEmptyAt(r, c - 1) && IsEmptyAt(r, c + 1);
}

bool PuzzleGenerator::Passes(const std::u16string& word, bool horizontal, int32_t r, int32_t c, int32_t& crossings) const {
    const int32_t len = Len(word);
    crossings = 0;
    if (r < 0 || c < 0) return false;
    if (horizontal) {
        if (r >= row || c + len > column) return false;
        if (!isLastCellEmpty(r, c + len)) return false;
        if (c > 0 && !IsEmptyAt(r, c - 1)) return false;
    } else {
        if (c >= column || r + len > row) return false;
        if (!isLastCellEmpty(r + len, c)) return false;
        if (r > 0 && !IsEmptyAt(r - 1, c)) return false;
    }
    for (int32_t i = 0; i < len; ++i) {
        const int32_t cr = horizontal ? r : r + i;
        const int32_t cc = horizontal ? c + i : c;
        const PuzzleBoardItem& cell = board[static_cast<size_t>(cr) * column + cc];
        if (cell.isEmpty()) {
            if (horizontal ? !isUpAndDownCellEmpty(cr, cc) : !isLeftAndRightCellEmpty(cr, cc)) return false;
        } else if (cell.character == word[i]) {
            ++crossings;
        } else {
            return false;
        }
    }
    return true;
}

std::vector<PuzzleGenerator::StartPoint> PuzzleGenerator::getAllStartPoing(const std::u16string& word, bool horizontal,
                                                                          bool isFirstWord) const {
    // The rules cell by cell, in board order.
    std::vector<StartPoint> points;
    for (int32_t r = 0; r < row; ++r) {
        for (int32_t c = 0; c < column; ++c) {
            int32_t crossings = 0;
            if (Passes(word, horizontal, r, c, crossings) && (crossings > 0 || isFirstWord)) points.emplace_back(r, c);
        }
    }
    return points;
}

void PuzzleGenerator::Prepare(const std::vector<std::u16string>& words) {
    words_ = &words;
    alphabet_.clear();
    for (const auto& w : words) alphabet_.insert(alphabet_.end(), w.begin(), w.end());
    std::sort(alphabet_.begin(), alphabet_.end());
    alphabet_.erase(std::unique(alphabet_.begin(), alphabet_.end()), alphabet_.end());
    const size_t n = words.size();
    slotsOfWord_.assign(n, {});
    lengths_.assign(n, 0);
    sums_.assign(n, 0);
    for (size_t k = 0; k < n; ++k) {
        int64_t sum = 0;
        for (char16_t letter : words[k]) {
            slotsOfWord_[k].push_back(
                static_cast<int32_t>(std::lower_bound(alphabet_.begin(), alphabet_.end(), letter) - alphabet_.begin()));
            sum += letter;
        }
        lengths_[k] = Len(words[k]);
        sums_[k] = sum;
    }
    placedBySlot_.assign(alphabet_.size(), {});
    firstOffset_.assign(n, 0);
    placed_.clear();
    placed_.reserve(n);
    ResetSearch();
}

void PuzzleGenerator::ResetSearch() {
    placed_.clear();
    written_.clear();
    wholeWords_ = 0;
    if (UseBits() && column + 1 < 64 && static_cast<int64_t>(row) * (column + 1) <= 64 * kMaxWholeWords) {
        wholeStride_ = column + 1;
        wholeReciprocal_ = (1U << 20) / static_cast<uint32_t>(wholeStride_) + 1;
        wholeWords_ = (row * wholeStride_ + 63) / 64;
        std::fill(std::begin(wholeOccupied_), std::end(wholeOccupied_), 0);
        wholeLetters_.assign(alphabet_.size() * kMaxWholeWords, 0);
        std::fill(std::begin(wholeCells_), std::end(wholeCells_), 0);
        for (int32_t r = 0; r < row; ++r) SetBits(wholeCells_, r * wholeStride_, column);
        return;
    }
    if (UseBits()) {
        occupiedRows_.assign(static_cast<size_t>(row + 2), 0);
        letterRows_.assign(alphabet_.size() * static_cast<size_t>(row), 0);
        rowsWithSlot_.assign(alphabet_.size(), 0);
        // Where each letter's rows of a word begin in letterRows_, for this row count.
        letterOffsets_.clear();
        for (size_t k = 0; k < slotsOfWord_.size(); ++k) {
            firstOffset_[k] = static_cast<int32_t>(letterOffsets_.size());
            for (int32_t slot : slotsOfWord_[k]) letterOffsets_.push_back(slot * row);
        }
        return;
    }
    ClearAndReFillBoardDefaults();
    stride_ = column + 2;
    grid_.assign(static_cast<size_t>(row + 2) * static_cast<size_t>(stride_), 0);
    stamp_.assign(grid_.size(), 0);
    search_ = 0;
    for (auto& cells : placedBySlot_) cells.clear();
}

bool PuzzleGenerator::TakeStartPoint(int32_t word, bool horizontal) {
    const int32_t len = lengths_[static_cast<size_t>(word)];
    int32_t count = 0;
    int32_t width = 0;
    if (placed_.empty()) {
        // The first word of an attempt meets an empty board: every cell where it fits passes,
        // and in board order they are the cells of a width x height block.
        width = horizontal ? column - len + 1 : column;
        const int32_t height = horizontal ? row : row - len + 1;
        count = width > 0 && height > 0 ? width * height : 0;
    } else if (wholeWords_ > 0) {
        // Every later word needs a crossing.
        uint64_t found[kMaxWholeWords] = {};
        // Plain branches rather than a jump table: the board size stays for many searches and
        // the direction mostly alternates, which branches predict and a table jump does not.
        if (wholeWords_ == 2) {
            count = horizontal ? FindStartsOnWholeBits<2, true>(word, found) : FindStartsOnWholeBits<2, false>(word, found);
        } else if (wholeWords_ == 3) {
            count = horizontal ? FindStartsOnWholeBits<3, true>(word, found) : FindStartsOnWholeBits<3, false>(word, found);
        } else if (wholeWords_ == 1) {
            count = horizontal ? FindStartsOnWholeBits<1, true>(word, found) : FindStartsOnWholeBits<1, false>(word, found);
        } else {
            count = horizontal ? FindStartsOnWholeBits<4, true>(word, found) : FindStartsOnWholeBits<4, false>(word, found);
        }
        if (count == 0) return false;
        // Entry k in board order is the k-th set bit.
        int32_t k = IndexForSum(sums_[static_cast<size_t>(word)], count);
        int32_t at = 0;
        for (int32_t w = 0;; ++w) {
            uint64_t bits = found[w];
            int32_t inWord = 0;
            for (uint64_t b = bits; b; b &= b - 1) ++inWord;
            if (k >= inWord) {
                k -= inWord;
                continue;
            }
            for (; k > 0; --k) bits &= bits - 1;
            at = w * 64 + std::countr_zero(bits);
            break;
        }
        // at / stride by a multiplication: exact for at < 256 and a stride below 64.
        const int32_t r = static_cast<int32_t>((static_cast<uint32_t>(at) * wholeReciprocal_) >> 20);
        const int32_t c = at - r * wholeStride_;
        Write(word, horizontal, r, c);
        placed_.push_back({word, r, c, horizontal});
        return true;
    } else {
        // Every later word needs a crossing.
        points_.clear();
        if (UseBits()) {
            FindStartsByBits(word, horizontal, points_);
        } else {
            FindStartPoints(word, horizontal, points_);
        }
        count = static_cast<int32_t>(points_.size());
    }
    if (count == 0) return false;

    // SelectRandomIndex with the word's letter sum computed once.
    const int32_t k = IndexForSum(sums_[static_cast<size_t>(word)], count);
    const StartPoint point = placed_.empty() ? StartPoint{k / width, k % width} : points_[static_cast<size_t>(k)];
    // A start point has passed every test, so writing cannot meet a different letter.
    Write(word, horizontal, point.first, point.second);
    placed_.push_back({word, point.first, point.second, horizontal});
    return true;
}

template <int W, bool horizontal>
int32_t PuzzleGenerator::FindStartsOnWholeBits(int32_t word, uint64_t* found) const {
    // Bit p = r * stride + c is cell (r, c). A word starting at bit p has letter i at bit
    // p + i * step (step 1 across, the stride down). Taken from the last letter back, "the
    // word fits from letter i on" is letter i's test and, shifted down by one step, "it fits
    // from letter i + 1 on"; before the last letter comes the cell after the end, which must
    // be empty (or off the board). The empty cell ending each row is neither a letter nor a
    // free cell, and neither are the cells past the last row, so a word across never reaches
    // into the next row and a word down never runs off the board.
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(word)];
    const auto len = static_cast<int32_t>(slots.size());
    // Across, the step is a constant 1: shifts by it need no shift count in a register.
    const int32_t step = horizontal ? 1 : wholeStride_;
    const int32_t side = horizontal ? wholeStride_ : 1;
    Cells<W> o;
    for (size_t k = 0; k < W; ++k) o[k] = wholeOccupied_[k];
    const Cells<W> sideA = ShiftUp<W>(o, side);
    const Cells<W> sideB = ShiftDown<W>(o, side);
    // An empty cell of the word needs its neighbours across the word empty.
    Cells<W> freeCells, fits, crossing{};
    for (size_t k = 0; k < W; ++k) {
        freeCells[k] = wholeCells_[k] & ~o[k] & ~sideA[k] & ~sideB[k];
        fits[k] = ~o[k];
    }
    fits = ShiftDown<W>(fits, step, ~0ULL);
    const uint64_t* letters = wholeLetters_.data();
    for (int32_t i = len - 1;; --i) {
        const uint64_t* letter = letters + static_cast<size_t>(slots[static_cast<size_t>(i)]) * kMaxWholeWords;
        // A start needs a crossing: a placed letter of the word where the word puts that letter.
        for (size_t k = 0; k < W; ++k) {
            fits[k] &= letter[k] | freeCells[k];
            crossing[k] |= letter[k];
        }
        if (i == 0) break;
        fits = ShiftDown<W>(fits, step);
        crossing = ShiftDown<W>(crossing, step);
    }
    // The cell before the start is empty (or off the board).
    const Cells<W> before = ShiftUp<W>(o, step);
    int32_t count = 0;
    for (size_t k = 0; k < W; ++k) {
        found[k] = fits[k] & crossing[k] & ~before[k];
        for (uint64_t bits = found[k]; bits; bits &= bits - 1) ++count;
    }
    return count;
}

void PuzzleGenerator::FindStartsByBits(int32_t word, bool horizontal, std::vector<StartPoint>& out) const {
    // Bit c of a row mask is cell (r, c). A word starting at bit c has letter i at bit c + i
    // (horizontal) or at bit c of row r + i (vertical), so each test of letter i is lined up
    // on the start bit: shifted right by i, or read from row r + i. Rows are taken top down
    // and bits low to high: the points come out in board order.
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(word)];
    const auto len = static_cast<int32_t>(slots.size());
    const uint64_t* occupied = occupiedRows_.data() + 1;  // rows -1 and `row` are the empty border
    const uint64_t* letters = letterRows_.data();
    const int32_t* offsets = letterOffsets_.data() + firstOffset_[static_cast<size_t>(word)];
    const uint64_t inBoard = column >= 64 ? ~0ULL : (1ULL << column) - 1;
    const auto rowBits = [](int32_t count) { return count >= 64 ? ~0ULL : (1ULL << count) - 1; };
    auto emit = [&out](int32_t r, uint64_t found) {
        for (; found; found &= found - 1) out.emplace_back(r, std::countr_zero(found));
    };
    // A start needs a crossing: a placed letter of the word where the word puts that letter.
    // No early way out of the letter loops: a branch on the mask mispredicts more often than
    // the few word operations it saves.
    uint64_t candidates = 0;
    if (horizontal) {
        if (len > column) return;
        for (int32_t slot : slots) candidates |= rowsWithSlot_[static_cast<size_t>(slot)];
        const uint64_t fits = rowBits(column - len + 1);
        for (; candidates; candidates &= candidates - 1) {
            const int32_t r = std::countr_zero(candidates);
            const uint64_t o = occupied[r];
            // An empty cell of the word needs the cells above and below it empty.
            const uint64_t freeCells = ~o & ~occupied[r - 1] & ~occupied[r + 1];
            // The cell before the start and the cell after the end are empty (or off the board).
            uint64_t found = fits & ~(o << 1) & ~(len >= 64 ? 0 : (o >> len));
            uint64_t crossing = 0;
            for (int32_t i = 0; i < len; ++i) {
                found &= (letters[offsets[i] + r] | freeCells) >> i;
                crossing |= o >> i;
            }
            emit(r, found & crossing);
        }
        return;
    }
    if (len > row) return;
    for (int32_t i = 0; i < len; ++i) candidates |= rowsWithSlot_[static_cast<size_t>(slots[static_cast<size_t>(i)])] >> i;
    candidates &= rowBits(row - len + 1);
    for (; candidates; candidates &= candidates - 1) {
        const int32_t r = std::countr_zero(candidates);
        // The cell above the start and the cell below the end are empty (or off the board).
        uint64_t found = inBoard & ~occupied[r - 1] & ~occupied[r + len];
        uint64_t crossing = 0;
        // An empty cell of the word needs the cells left and right of it empty.
        for (int32_t i = 0; i < len; ++i) {
            const uint64_t o = occupied[r + i];
            found &= letters[offsets[i] + r + i] | (~o & ~(o << 1) & ~(o >> 1));
            crossing |= o;
        }
        emit(r, found & crossing);
    }
}

void PuzzleGenerator::FindStartPoints(int32_t word, bool horizontal, std::vector<StartPoint>& out) {
    // A start point with a crossing puts letter i of the word on a placed letter. Each such
    // cell is tested once; the few that pass are put in board (grid-index) order.
    out.clear();
    ++search_;
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(word)];
    const auto len = static_cast<int32_t>(slots.size());
    const int32_t step = horizontal ? 1 : stride_;
    const uint32_t* g = grid_.data();
    candidates_.clear();
    for (int32_t i = 0; i < len; ++i) {
        for (const Cell& placed : placedBySlot_[static_cast<size_t>(slots[static_cast<size_t>(i)])]) {
            const int32_t r = horizontal ? placed.row : placed.row - i;
            const int32_t c = horizontal ? placed.column - i : placed.column;
            if (r < 0 || c < 0) continue;  // would start off the board
            const int32_t at = placed.at - i * step;
            // The cell before the word must be empty (the border counts as empty).
            if (g[at - step] != 0 || stamp_[static_cast<size_t>(at)] == search_) continue;
            stamp_[static_cast<size_t>(at)] = search_;
            if (FastPasses(word, horizontal, at, r, c)) candidates_.push_back({at, r, c, 0});
        }
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Cell& a, const Cell& b) { return a.at < b.at; });
    for (const Cell& at : candidates_) out.emplace_back(at.row, at.column);
}

void PuzzleGenerator::Write(int32_t wordIndex, bool horizontal, int32_t r, int32_t c) {
    const std::u16string& word = (*words_)[static_cast<size_t>(wordIndex)];
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(wordIndex)];
    const int32_t len = Len(word);
    if (wholeWords_ > 0) {
        // Setting a bit that is already set is harmless: a crossing holds the same letter.
        // The occupied bits are gathered per 64-bit word and stored once a word is done.
        const int32_t step = horizontal ? 1 : wholeStride_;
        int32_t inWord = (r * wholeStride_ + c) >> 6;
        uint64_t occupied = 0;
        for (int32_t i = 0, at = r * wholeStride_ + c; i < len; ++i, at += step) {
            if ((at >> 6) != inWord) {
                wholeOccupied_[inWord] |= occupied;
                occupied = 0;
                inWord = at >> 6;
            }
            const uint64_t bit = 1ULL << (at & 63);
            occupied |= bit;
            wholeLetters_[static_cast<size_t>(slots[static_cast<size_t>(i)]) * kMaxWholeWords + static_cast<size_t>(inWord)] |= bit;
        }
        wholeOccupied_[inWord] |= occupied;
        return;
    }
    if (UseBits()) {
        // Setting a bit that is already set is harmless: a crossing holds the same letter.
        const int32_t* offsets = letterOffsets_.data() + firstOffset_[static_cast<size_t>(wordIndex)];
        for (int32_t i = 0; i < len; ++i) {
            const int32_t cr = horizontal ? r : r + i;
            const int32_t cc = horizontal ? c + i : c;
            occupiedRows_[static_cast<size_t>(cr + 1)] |= 1ULL << cc;
            letterRows_[static_cast<size_t>(offsets[i] + cr)] |= 1ULL << cc;
            rowsWithSlot_[static_cast<size_t>(slots[static_cast<size_t>(i)])] |= 1ULL << cr;
        }
        return;
    }
    for (int32_t i = 0; i < len; ++i) {
        const int32_t cr = horizontal ? r : r + i;
        const int32_t cc = horizontal ? c + i : c;
        PuzzleBoardItem& cell = board[static_cast<size_t>(cr) * column + cc];
        if (cell.isEmpty()) {
            const int32_t at = (cr + 1) * stride_ + cc + 1;
            const int32_t slot = slots[static_cast<size_t>(i)];
            written_.push_back({at, cr, cc, slot});
            grid_[static_cast<size_t>(at)] = kFilled | word[static_cast<size_t>(i)];
            placedBySlot_[static_cast<size_t>(slot)].push_back({at, cr, cc, slot});
        }
        cell.MakeFull(word[static_cast<size_t>(i)]);
    }
}

void PuzzleGenerator::UndoAttempt() {
    if (wholeWords_ > 0) {
        std::fill(wholeLetters_.begin(), wholeLetters_.end(), 0);
        std::fill(std::begin(wholeOccupied_), std::end(wholeOccupied_), 0);
    } else if (UseBits()) {
        // Every letter bit belongs to a letter of some placed word; clearing those of every
        // word empties the masks.
        for (const Placed& p : placed_) {
            const int32_t len = lengths_[static_cast<size_t>(p.word)];
            const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(p.word)];
            const int32_t* offsets = letterOffsets_.data() + firstOffset_[static_cast<size_t>(p.word)];
            for (int32_t i = 0; i < len; ++i) {
                const int32_t cr = p.horizontal ? p.row : p.row + i;
                letterRows_[static_cast<size_t>(offsets[i] + cr)] = 0;
                rowsWithSlot_[static_cast<size_t>(slots[static_cast<size_t>(i)])] = 0;
            }
        }
        std::fill(occupiedRows_.begin(), occupiedRows_.end(), 0);
    } else {
        for (const Cell& cell : written_) {
            board[static_cast<size_t>(cell.row) * column + cell.column].MakeEmpty();
            grid_[static_cast<size_t>(cell.at)] = 0;
        }
        written_.clear();
        for (auto& cells : placedBySlot_) cells.clear();
    }
    placed_.clear();
}

bool PuzzleGenerator::FastPasses(int32_t word, bool horizontal, int32_t at, int32_t r, int32_t c) const {
    const std::u16string& w = (*words_)[static_cast<size_t>(word)];
    const int32_t len = Len(w);
    if (r < 0 || c < 0) return false;
    if (horizontal ? (r >= row || c + len > column) : (c >= column || r + len > row)) return false;
    const int32_t step = horizontal ? 1 : stride_;
    const int32_t side = horizontal ? stride_ : 1;
    const uint32_t* g = grid_.data();
    // The cells before and after the word; at the edges they are the empty border.
    if (g[at - step] != 0 || g[at + len * step] != 0) return false;
    for (int32_t i = 0, p = at; i < len; ++i, p += step) {
        const uint32_t v = g[p];
        if (v == 0) {
            if (g[p - side] != 0 || g[p + side] != 0) return false;
        } else if ((v & 0xFFFFu) != w[static_cast<size_t>(i)]) {
            return false;
        }
    }
    return true;
}

int32_t PuzzleGenerator::SelectRandomIndex(const std::u16string& word, int32_t count) const {
    int64_t sum = 0;
    for (char16_t unit : word) sum += unit;
    return IndexForSum(sum, count);
}

int32_t PuzzleGenerator::IndexForSum(int64_t sum, int32_t count) const {
    if (count <= 1) return 0;
    const int64_t value = sum + static_cast<int64_t>(tryCount) * sum;
    // The same remainder; a 32-bit division is cheaper where the value fits.
    if (value >= 0 && value <= UINT32_MAX) return static_cast<int32_t>(static_cast<uint32_t>(value) % static_cast<uint32_t>(count));
    return static_cast<int32_t>(value % count);
}

bool PuzzleGenerator::PlaceWordHorizontally(const std::u16string& word, int32_t startRow, int32_t startColumn) {
    for (int32_t i = 0; i < Len(word); ++i) {
        const PuzzleBoardItem* cell = GetBoardItem(startRow, startColumn + i);
        if (!cell || (!cell->isEmpty() && cell->character != word[i])) return false;
    }
    for (int32_t i = 0; i < Len(word); ++i) board[static_cast<size_t>(startRow) * column + startColumn + i].MakeFull(word[i]);
    return true;
}

bool PuzzleGenerator::PlaceWordVertically(const std::u16string& word, int32_t startRow, int32_t startColumn) {
    for (int32_t i = 0; i < Len(word); ++i) {
        const PuzzleBoardItem* cell = GetBoardItem(startRow + i, startColumn);
        if (!cell || (!cell->isEmpty() && cell->character != word[i])) return false;
    }
    for (int32_t i = 0; i < Len(word); ++i) board[static_cast<size_t>(startRow + i) * column + startColumn].MakeFull(word[i]);
    return true;
}

void PuzzleGenerator::IncreaseBoardSize() {
    if (row == column) ++column; else ++row;
}

void PuzzleGenerator::Reshuffle(std::vector<std::u16string>& words, int32_t shuffleValue) { ShuffleList(words, shuffleValue); }

void PuzzleGenerator::DeleteRowAtBeginning(Puzzle& puzzle) {
    for (PuzzleWord& w : puzzle.puzzleWords) --w.startRow;
    --puzzle.rowCount;
}

void PuzzleGenerator::DeleteColumnAtBeginning(Puzzle& puzzle) {
    for (PuzzleWord& w : puzzle.puzzleWords) --w.startColumn;
    --puzzle.columnCount;
}

void PuzzleGenerator::DeleteRowAtEnd(Puzzle& puzzle) { --puzzle.rowCount; }

void PuzzleGenerator::DeleteColumnAtEnd(Puzzle& puzzle) { --puzzle.columnCount; }

void PuzzleGenerator::CheckPuzzle(Puzzle& puzzle) {
    // Each pass removes at least one row or column, so the size bounds the passes; a puzzle
    // without words has nothing to keep and is left as it is.
    if (puzzle.puzzleWords.empty()) return;
    while (puzzle.rowCount > 0 && puzzle.columnCount > 0) {
        bool topUsed = false, leftUsed = false, lastRowUsed = false, lastColumnUsed = false;
        for (const PuzzleWord& w : puzzle.puzzleWords) {
            topUsed |= w.startRow == 0;
            leftUsed |= w.startColumn == 0;
            // A last row is in use when a vertical word ends in it or a horizontal word lies in
            // it; with two or more distinct words the second never happens without the first,
            // but a single word or a repeated one needs it to stop.
            lastRowUsed |= w.isHorizontal ? w.startRow == puzzle.rowCount - 1 : w.startRow + w.Length() == puzzle.rowCount;
            lastColumnUsed |= w.isHorizontal ? w.startColumn + w.Length() == puzzle.columnCount
                                             : w.startColumn == puzzle.columnCount - 1;
        }
        if (topUsed && leftUsed && lastRowUsed && lastColumnUsed) return;
        if (!topUsed) DeleteRowAtBeginning(puzzle);
        if (!leftUsed) DeleteColumnAtBeginning(puzzle);
        if (!lastRowUsed) DeleteRowAtEnd(puzzle);
        if (!lastColumnUsed) DeleteColumnAtEnd(puzzle);
    }
}
