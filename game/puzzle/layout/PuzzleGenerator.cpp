#include "game/puzzle/layout/PuzzleGenerator.h"

#include "engine/core/Strings.h"
#include "game/puzzle/supply/SubtractiveRandom.h"

#include <fmt/format.h>

#include <algorithm>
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

uint64_t SlotBit(int32_t slot) { return slot < 64 ? 1ULL << slot : ~0ULL; }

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
    ClearAndReFillBoardDefaults();
    Prepare(words);
    tryCount = 0;

    // The words are handled by their index in the caller's list; equal words are
    // interchangeable, so removing "the first occurrence" removes the first equal one.
    const auto n = static_cast<int32_t>(words.size());
    std::vector<int32_t> all(static_cast<size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    std::vector<int32_t> remaining = all;
    struct Placed {
        int32_t word, row, column;
        bool horizontal;
    };
    std::vector<Placed> placed;
    placed.reserve(words.size());
    int32_t horizontalCount = 0;
    std::vector<int32_t> group;
    // Per word: its length, its letter sum (SelectRandomIndex) and the first word of equal text.
    std::vector<int32_t> lengths(words.size()), sums(words.size()), sameText(words.size());
    for (size_t k = 0; k < words.size(); ++k) {
        lengths[k] = Len(words[k]);
        int64_t sum = 0;
        for (char16_t unit : words[k]) sum += unit;
        sums[k] = static_cast<int32_t>(sum);
        sameText[k] = static_cast<int32_t>(std::find(words.begin(), words.end(), words[k]) - words.begin());
    }
    int32_t turn = 1;
    bool isFirstWord = true;
    int32_t growths = 0;

    while (!remaining.empty()) {
        // The word of the turn: from the group of the longest remaining words, entry turn mod size.
        int32_t longest = 0;
        group.clear();
        for (int32_t i : remaining) {
            const int32_t len = lengths[static_cast<size_t>(i)];
            if (len > longest) {
                longest = len;
                group.clear();
            }
            if (len == longest) group.push_back(i);
        }
        const int32_t wordIndex = group[static_cast<size_t>(turn) % group.size()];

        const int32_t verticalCount = static_cast<int32_t>(placed.size()) - horizontalCount;
        const bool horizontalFirst = GetWordDirection(horizontalCount, verticalCount);

        bool done = false;
        for (bool horizontal : {horizontalFirst, !horizontalFirst}) {
            FindStartPoints(wordIndex, horizontal, isFirstWord, points_);
            if (points_.empty()) continue;
            const auto count = static_cast<int64_t>(points_.size());
            // SelectRandomIndex with the word's letter sum computed once.
            const int64_t sum = sums[static_cast<size_t>(wordIndex)];
            const StartPoint at = points_[count <= 1 ? 0 : static_cast<size_t>((sum + tryCount * sum) % count)];
            // A start point has passed every test, so writing cannot meet a different letter.
            Write(wordIndex, horizontal, at.first, at.second);
            for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                if (sameText[static_cast<size_t>(*it)] == sameText[static_cast<size_t>(wordIndex)]) {
                    placed.push_back({*it, at.first, at.second, horizontal});
                    remaining.erase(it);
                    break;
                }
            }
            horizontalCount += horizontal ? 1 : 0;
            isFirstWord = false;
            done = true;
            break;
        }

        if (!done) {
            // The attempt is abandoned: start again from the caller's order, on the same board a
            // number of times (reshuffled on wide boards), then on a bigger one.
            remaining = all;
            bool grow = false;
            if (tryCount < 2 * n) {
                ++tryCount;
            } else if (tryCount < 3 * n && column >= 11) {
                ShuffleList(remaining, tryCount);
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
                ClearAndReFillBoardDefaults();
                ResetGrid();
            } else {
                UndoAttempt();
            }
            placed.clear();
            horizontalCount = 0;
            isFirstWord = true;
        }
        ++turn;
    }

    result.puzzleWords.reserve(placed.size());
    for (const Placed& p : placed) {
        PuzzleWord w;
        w.startRow = p.row;
        w.startColumn = p.column;
        w.word = words[p.word];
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
    slotsOfWord_.assign(words.size(), {});
    for (size_t k = 0; k < words.size(); ++k) {
        for (char16_t letter : words[k]) {
            slotsOfWord_[k].push_back(
                static_cast<int32_t>(std::lower_bound(alphabet_.begin(), alphabet_.end(), letter) - alphabet_.begin()));
        }
    }
    placedBySlot_.assign(alphabet_.size(), {});
    slotMaskOfWord_.assign(words.size(), 0);
    for (size_t k = 0; k < words.size(); ++k) {
        for (int32_t slot : slotsOfWord_[k]) slotMaskOfWord_[k] |= SlotBit(slot);
    }
    ResetGrid();
}

void PuzzleGenerator::ResetGrid() {
    stride_ = column + 2;
    grid_.assign(static_cast<size_t>(row + 2) * static_cast<size_t>(stride_), 0);
    stamp_.assign(grid_.size(), 0);
    search_ = 0;
    written_.clear();
    for (auto& cells : placedBySlot_) cells.clear();
    slotsInRow_.assign(static_cast<size_t>(row), 0);
    slotsInColumn_.assign(static_cast<size_t>(column), 0);
    occupiedRows_.assign(static_cast<size_t>(row), 0);
    occupiedColumns_.assign(static_cast<size_t>(column), 0);
    letterRows_.assign(alphabet_.size() * static_cast<size_t>(row), 0);
    letterColumns_.assign(alphabet_.size() * static_cast<size_t>(column), 0);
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

void PuzzleGenerator::FindStartPoints(int32_t word, bool horizontal, bool isFirstWord, std::vector<StartPoint>& out) {
    out.clear();
    const std::u16string& w = (*words_)[static_cast<size_t>(word)];
    const int32_t len = Len(w);
    if (written_.empty()) {
        // A fresh board: every cell where the word fits passes, but only for a first word.
        if (!isFirstWord) return;
        const int32_t lastRow = horizontal ? row - 1 : row - len;
        const int32_t lastColumn = horizontal ? column - len : column - 1;
        for (int32_t r = 0; r <= lastRow; ++r) {
            for (int32_t c = 0; c <= lastColumn; ++c) out.emplace_back(r, c);
        }
        return;
    }
    if (isFirstWord) {
        // Never asked by the layout (an abandoned attempt empties the board); the rule-by-rule
        // scan answers it.
        out = getAllStartPoing(w, horizontal, true);
        return;
    }
    if (UseBits()) {
        FindStartPointsByBits(word, horizontal, out);
        return;
    }
    // A start point with a crossing puts letter i of the word on a placed letter. Each such
    // cell is tested once; the few that pass are put in board (grid-index) order.
    ++search_;
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(word)];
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

void PuzzleGenerator::FindStartPointsByBits(int32_t word, bool horizontal, std::vector<StartPoint>& out) {
    // Along the word "lines" are rows (horizontal) or columns (vertical); bit k of a line is
    // its k-th cell. For a start at bit k, letter i lies at bit k + i, so each test below is
    // shifted right by i to line up on the start bit.
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(word)];
    const auto len = static_cast<int32_t>(slots.size());
    const int32_t lines = horizontal ? row : column;
    const int32_t cells = horizontal ? column : row;
    if (len > cells) return;
    const std::vector<uint64_t>& occupied = horizontal ? occupiedRows_ : occupiedColumns_;
    const std::vector<uint64_t>& letters = horizontal ? letterRows_ : letterColumns_;
    const std::vector<uint64_t>& present = horizontal ? slotsInRow_ : slotsInColumn_;
    const uint64_t wordSlots = slotMaskOfWord_[static_cast<size_t>(word)];
    const uint64_t fits = (cells - len + 1 >= 64) ? ~0ULL : ((1ULL << (cells - len + 1)) - 1);
    for (int32_t line = 0; line < lines; ++line) {
        // A start needs a crossing, so a line without any of the word's letters has none.
        if ((present[static_cast<size_t>(line)] & wordSlots) == 0) continue;
        const uint64_t o = occupied[static_cast<size_t>(line)];
        // Cells beside the line, on either side: an empty cell of the word needs both empty.
        const uint64_t beside = (line > 0 ? occupied[static_cast<size_t>(line - 1)] : 0) |
                                (line + 1 < lines ? occupied[static_cast<size_t>(line + 1)] : 0);
        const uint64_t freeCells = ~o & ~beside;
        // The cell before the start and the cell after the end are empty (or off the board).
        uint64_t starts = fits & ~(o << 1) & ~(len >= 64 ? 0 : (o >> len));
        uint64_t crossing = 0;
        for (int32_t i = 0; i < len && starts; ++i) {
            const uint64_t good = letters[static_cast<size_t>(slots[static_cast<size_t>(i)]) * lines + line] | freeCells;
            starts &= good >> i;
            crossing |= o >> i;
        }
        starts &= crossing;
        while (starts) {
            const int32_t k = std::countr_zero(starts);
            starts &= starts - 1;
            out.emplace_back(horizontal ? line : k, horizontal ? k : line);
        }
    }
    // Vertical points were found column by column; the board order is row by row.
    if (!horizontal) std::sort(out.begin(), out.end());
}

int32_t PuzzleGenerator::SelectRandomIndex(const std::u16string& word, int32_t count) const {
    if (count <= 1) return 0;
    int64_t s = 0;
    for (char16_t unit : word) s += unit;
    return static_cast<int32_t>((s + static_cast<int64_t>(tryCount) * s) % count);
}

void PuzzleGenerator::Write(int32_t wordIndex, bool horizontal, int32_t r, int32_t c) {
    const std::u16string& word = (*words_)[static_cast<size_t>(wordIndex)];
    const std::vector<int32_t>& slots = slotsOfWord_[static_cast<size_t>(wordIndex)];
    const bool bits = UseBits();
    for (int32_t i = 0; i < Len(word); ++i) {
        const int32_t cr = horizontal ? r : r + i;
        const int32_t cc = horizontal ? c + i : c;
        PuzzleBoardItem& cell = board[static_cast<size_t>(cr) * column + cc];
        if (cell.isEmpty()) {
            const int32_t at = (cr + 1) * stride_ + cc + 1;
            const int32_t slot = slots[static_cast<size_t>(i)];
            written_.push_back({at, cr, cc, slot});
            if (bits) {
                occupiedRows_[static_cast<size_t>(cr)] |= 1ULL << cc;
                occupiedColumns_[static_cast<size_t>(cc)] |= 1ULL << cr;
                letterRows_[static_cast<size_t>(slot) * row + cr] |= 1ULL << cc;
                letterColumns_[static_cast<size_t>(slot) * column + cc] |= 1ULL << cr;
                slotsInRow_[static_cast<size_t>(cr)] |= SlotBit(slot);
                slotsInColumn_[static_cast<size_t>(cc)] |= SlotBit(slot);
            } else {
                grid_[static_cast<size_t>(at)] = kFilled | word[static_cast<size_t>(i)];
                placedBySlot_[static_cast<size_t>(slot)].push_back({at, cr, cc, slot});
            }
        }
        cell.MakeFull(word[static_cast<size_t>(i)]);
    }
}

void PuzzleGenerator::UndoAttempt() {
    const bool bits = UseBits();
    for (const Cell& cell : written_) {
        board[static_cast<size_t>(cell.row) * column + cell.column].MakeEmpty();
        if (bits) {
            occupiedRows_[static_cast<size_t>(cell.row)] = 0;
            occupiedColumns_[static_cast<size_t>(cell.column)] = 0;
            slotsInRow_[static_cast<size_t>(cell.row)] = 0;
            slotsInColumn_[static_cast<size_t>(cell.column)] = 0;
            letterRows_[static_cast<size_t>(cell.slot) * row + cell.row] = 0;
            letterColumns_[static_cast<size_t>(cell.slot) * column + cell.column] = 0;
        } else {
            grid_[static_cast<size_t>(cell.at)] = 0;
        }
    }
    written_.clear();
    if (!bits) {
        for (auto& cells : placedBySlot_) cells.clear();
    }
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
