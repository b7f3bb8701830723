/*
 * Works out where a style's parts go and makes the shifted copies to put there. JointBox and
 * PartBox measure objects, the two layout functions turn the boxes into a canvas size and offsets,
 * and PlacedCopies applies an offset through ShiftObject. PlacedCopies leaves its source list
 * unchanged, while RenumberGroups edits the objects it is given and moves the caller's group base
 * on.
 */
#include "style/core/StylePlacing.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace styleplace {

const TVecDataList& SideObjects(const stylefile::TIllustPart& part, int side) {
    return side == 0 ? part.front : part.back;
}

std::int32_t SideCount(const stylefile::TIllustPart& part, int side) {
    return side == 0 ? part.header.FrontCount : part.header.BackCount;
}

std::optional<TVecRect> JointBox(const TVecDataList& objects, bool withPen) {
    std::optional<TVecRect> box;
    for (const auto& o : objects) {
        if (!o)
            continue;
        // Room for the pen on each side: a width of 1.3 gives trunc(2.6) = 2. Bounds can have
        // their sides swapped, so min and max put them in order first.
        const std::int32_t pen = withPen ? std::int32_t(std::trunc(2 * o->PenWidth)) : 0;
        const TVecRect b{std::min(o->Bounds.left, o->Bounds.right) - pen, std::min(o->Bounds.top, o->Bounds.bottom) - pen,
                         std::max(o->Bounds.left, o->Bounds.right) + pen,
                         std::max(o->Bounds.top, o->Bounds.bottom) + pen};
        if (!box)
            box = b;
        else
            box = TVecRect{std::min(box->left, b.left), std::min(box->top, b.top), std::max(box->right, b.right),
                           std::max(box->bottom, b.bottom)};
    }
    return box;
}

std::optional<TVecRect> PartBox(const stylefile::TIllustPart& part) {
    const auto front = JointBox(part.front, false), back = JointBox(part.back, false);
    if (!front || !back)
        return front ? front : back;
    return TVecRect{std::min(front->left, back->left), std::min(front->top, back->top),
                    std::max(front->right, back->right), std::max(front->bottom, back->bottom)};
}

void ShiftObject(TVecData& o, double dx, double dy) {
    for (tagDPOINT& p : o.Points)
        p = {p.x + dx, p.y + dy};
    // Points move by the exact offset, the integer fields by its whole part, cut toward zero: -2.7
    // moves the points by -2.7 and Bounds by -2.
    const auto ix = std::int32_t(std::trunc(dx)), iy = std::int32_t(std::trunc(dy));
    o.Bounds = {o.Bounds.left + ix, o.Bounds.top + iy, o.Bounds.right + ix, o.Bounds.bottom + iy};
    if (o.Kind == 5) {
        o.BoxLeft += ix;
        o.BoxTop += iy;
        o.CentreX += ix;
        o.CentreY += iy;
    }
    // A motif lays its children about its centre at every copy: the centre
    // goes with them, or each copy would stand off the path by the shift.
    if (o.IsMotive) {
        o.MotiveCentreX += dx;
        o.MotiveCentreY += dy;
    }
    if (o.Children)
        for (auto& child : *o.Children)
            if (child)
                ShiftObject(*child, dx, dy);
}

TVecDataList PlacedCopies(const TVecDataList& objects, std::int32_t windowNumber, std::int32_t styleNumber,
                          double dx, double dy) {
    TVecDataList copies;
    for (const auto& o : objects) {
        if (!o)
            continue;
        auto copy = std::make_unique<TVecData>(windowNumber);
        // One failed copy empties the result rather than giving part of a style; the caller sees
        // the same as for a list without objects.
        if (!copy->Copy(*o))
            return {};
        copy->Selected = false;
        copy->LinkNumber = styleNumber;
        ShiftObject(*copy, dx, dy);
        copies.push_back(std::move(copy));
    }
    return copies;
}

void RenumberGroups(const std::vector<TVecData*>& objects, std::int32_t& groupBase) {
    std::map<std::int32_t, std::vector<TVecData*>> groups;
    // Groups are collected before a number changes, so new numbers cannot mix with old ones. With
    // base 30000, members 20003 and 20005 become 40003 and 40005; numbers below 10000 stay as they
    // are.
    for (TVecData* o : objects)
        if (o && o->GroupNumber / 10000 >= 1)
            groups[o->GroupNumber / 10000].push_back(o);
    for (auto& [g, members] : groups) {
        // Leaves room for the largest low part, 0x1FF = 511, within 32 bits; once the base is too
        // high, the remaining groups keep their numbers.
        if (std::int64_t(groupBase) + 10000 > INT32_MAX - 0x1FF)
            break;
        groupBase += 10000;
        for (TVecData* o : members)
            o->GroupNumber = groupBase + ((o->GroupNumber % 10000) & 0x1FF);
    }
}

std::optional<TOneStyleLayout> OneStyleLayout(const TVecDataList& shown) {
    const auto box = JointBox(shown, true);
    if (!box)
        return std::nullopt;
    TOneStyleLayout layout;
    // This leaves 50 on each side: a box from 10 to 110 gives width 200 and dx = 100 - 60 = 40,
    // landing at 50 to 150.
    layout.width = box->right - box->left + 100;
    layout.height = box->bottom - box->top + 100;
    layout.dx = layout.width / 2 - (box->left + box->right) / 2;
    layout.dy = layout.height / 2 - (box->top + box->bottom) / 2;
    return layout;
}

TWholeStyleLayout WholeStyleLayout(const stylefile::TIllustPart& top, const stylefile::TIllustPart& bottom,
                                   bool newDesign) {
    // A style without objects takes no room.
    const TVecRect none{};
    const TVecRect t = PartBox(top).value_or(none), b = PartBox(bottom).value_or(none);
    const std::int32_t topW = t.right - t.left, topH = t.bottom - t.top;
    const std::int32_t bottomW = b.right - b.left, bottomH = b.bottom - b.top;
    const std::int32_t w = std::max(topW, bottomW);
    const std::int32_t margin = newDesign ? 50 : 0;
    TWholeStyleLayout layout;
    layout.width = w + 2 * margin;
    // For a new design the 150 is 50 above, 50 between and 50 below: heights 100 and 300 give 550,
    // with the bottom style at 200 to 500. A merge adds just the gap.
    layout.height = topH + bottomH + (newDesign ? 150 : 50);
    // Both styles share one centre column: widths 200 and 100, each starting at 0, get offsets 50
    // and 100 on a new design and centre on 150.
    layout.topDx = w / 2 + margin - (t.right + t.left) / 2;
    layout.bottomDx = w / 2 + margin - (b.right + b.left) / 2;
    // Each style's own top edge is taken into account, so a style that does
    // not start at y = 0 still lands on the canvas: the top 50 below the
    // canvas edge (a merge keeps the top where it is), the bottom 50 below the top.
    layout.topDy = newDesign ? margin - t.top : 0;
    layout.bottomDy = (newDesign ? margin + topH : t.bottom) + 50 - b.top;
    return layout;
}

} // namespace styleplace
