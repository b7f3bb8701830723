/*
 * Turns a position counted over the whole text into a line and a column by summing line lengths.
 * FindLine does that walk for reading, measuring and deleting characters; no totals are cached, so
 * edits need no bookkeeping. The lists own their records, so pointers from GetLine and GetWordAt
 * die with them.
 */
#include "vector/core/objects/WordList.h"

#include "vector/core/objects/VecData.h"

#include <new>

QString CharacterText(const TWordData& w) {
    return QString(reinterpret_cast<const QChar*>(w.Char), w.CharLength == 2 ? 2 : 1);
}

// Defined here because destroying CopiedPath needs the complete TVecData, which the header only
// declares.
TWordList::~TWordList() = default;

void TWordList::AddLine(std::unique_ptr<TLineTextBox> line) { LineList.push_back(std::move(line)); }

void TWordList::InsertLine(int index, std::unique_ptr<TLineTextBox> line) {
    // A refused line is destroyed on return, since the parameter owns it.
    if (index < 0 || index > GetLineCount()) return;
    LineList.insert(LineList.begin() + index, std::move(line));
}

void TWordList::DeleteLine(int index) {
    if (LineList.empty() || index < 0) return;
    const std::size_t at = std::min<std::size_t>(std::size_t(index), LineList.size() - 1);
    LineList.erase(LineList.begin() + std::ptrdiff_t(at));
}

TLineTextBox* TWordList::GetLine(int index) const {
    if (LineList.empty() || index < 0) return nullptr;
    if (std::size_t(index) >= LineList.size()) return LineList.back().get();
    return LineList[std::size_t(index)].get();
}

int TWordList::GetCharCount() const {
    int count = 0;
    for (const auto& line : LineList)
        if (line) count += int(line->Items.size());
    return count;
}

namespace {

// The line holding `pos` and the position of its first character; the line
// is null when pos lies past the end.
struct TLineAt {
    TLineTextBox* line = nullptr;
    int first = 0;
};

TLineAt FindLine(const std::vector<std::unique_ptr<TLineTextBox>>& lines, int pos) {
    int sum = 0;
    for (const auto& line : lines) {
        const int count = line ? int(line->Items.size()) : 0;
        // An empty line can't satisfy this and is passed over: with lines of 3, 0 and 2
        // characters, position 3 gives the third line with first 3.
        if (pos < sum + count) return {line.get(), sum};
        sum += count;
    }
    return {nullptr, sum};
}

} // namespace

TWordData* TWordList::GetWordAt(int pos) const {
    if (pos < 0) return nullptr;
    const TLineAt at = FindLine(LineList, pos);
    return at.line ? at.line->Items[std::size_t(pos - at.first)].get() : nullptr;
}

int TWordList::GetColumnOf(int pos) const {
    if (LineList.empty()) return 0;
    const TLineAt at = FindLine(LineList, pos);
    if (at.line) return pos - at.first;
    const TLineTextBox* last = LineList.back().get();
    // at.first is the total count here: with lines of 3 and 2 characters, position 5 gives 5 - (5
    // - 2) = 2, just after the last character.
    return pos - (at.first - (last ? int(last->Items.size()) : 0));
}

void TWordList::DeleteWordAt(int pos) {
    if (pos < 0) return;
    const TLineAt at = FindLine(LineList, pos);
    if (at.line) at.line->Items.erase(at.line->Items.begin() + (pos - at.first));
}

std::unique_ptr<TWordList> TWordList::CopyLines() const {
    try {
        auto copy = std::make_unique<TWordList>();
        copy->LineList.reserve(LineList.size());
        for (const auto& line : LineList) {
            // A null line is copied as an empty one, so line indexes stay the same; null
            // characters are dropped.
            auto target = std::make_unique<TLineTextBox>();
            if (line) {
                target->Height = line->Height;
                target->Items.reserve(line->Items.size());
                for (const auto& word : line->Items) {
                    if (!word) continue;
                    auto character = std::make_unique<TWordData>(*word);
                    character->Selected = false;
                    target->Items.push_back(std::move(character));
                }
            }
            copy->AddLine(std::move(target));
        }
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Path isn't cleared, so it stays usable only while the new owner keeps the object.
std::unique_ptr<TVecData> TWordList::TakeCopiedPath() { return std::move(CopiedPath); }
