#include "platform/draw_list.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

/// Past this many changed quads, or this share of the screen, the whole frame is redrawn.
constexpr size_t kMostPieces = 64;
constexpr long kMostAreaPercent = 60;

/// Marks the entries of `order` that keep their relative order: a longest increasing
/// subsequence. Every other entry moved past some quad in the drawing order.
std::vector<bool> inOrder(const std::vector<size_t>& order) {
    std::vector<size_t> tails; // indices into order: the best run of each length
    std::vector<long> previous(order.size(), -1);
    for (size_t i = 0; i < order.size(); ++i) {
        auto at = std::lower_bound(tails.begin(), tails.end(), order[i],
                                   [&](size_t t, size_t value) { return order[t] < value; });
        if (at != tails.begin()) previous[i] = static_cast<long>(*(at - 1));
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(order.size(), false);
    for (long i = tails.empty() ? -1 : static_cast<long>(tails.back()); i >= 0; i = previous[i])
        kept[static_cast<size_t>(i)] = true;
    return kept;
}

} // namespace

bool Quad::looksLike(const Quad& other) const {
    if (content != other.content || copied != other.copied || !(color == other.color)) return false;
    if (copied) return copyTo == other.copyTo;
    return std::equal(std::begin(corners), std::end(corners), std::begin(other.corners));
}

void DrawList::clear() {
    quads_.clear();
    index_.clear();
}

void DrawList::add(Quad quad) {
    index_[quad.id] = quads_.size();
    quads_.push_back(quad);
}

const Quad* DrawList::find(QuadId id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &quads_[it->second];
}

std::vector<PixelRect> changedAreas(const DrawList& before, const DrawList& after,
                                    PixelRect screen) {
    std::vector<PixelRect> pieces;
    std::vector<bool> stays(before.quads().size(), false);
    // For the quads drawn in both frames: where each stood before, in today's order.
    std::vector<size_t> order;
    std::vector<const Quad*> matched;
    for (const Quad& now : after.quads()) {
        const Quad* then = before.find(now.id);
        if (!then) {
            pieces.push_back(now.bounds);
            continue;
        }
        stays[static_cast<size_t>(then - before.quads().data())] = true;
        if (!now.looksLike(*then)) {
            pieces.push_back(now.bounds);
            pieces.push_back(then->bounds);
        }
        order.push_back(static_cast<size_t>(then - before.quads().data()));
        matched.push_back(&now);
    }
    for (size_t i = 0; i < stays.size(); ++i)
        if (!stays[i]) pieces.push_back(before.quads()[i].bounds);
    std::vector<bool> kept = inOrder(order);
    for (size_t i = 0; i < order.size(); ++i)
        if (!kept[i]) {
            pieces.push_back(matched[i]->bounds);
            pieces.push_back(before.quads()[order[i]].bounds);
        }

    std::vector<PixelRect> visible;
    long total = 0;
    for (const PixelRect& piece : pieces) {
        std::optional<PixelRect> clipped = piece.intersection(screen);
        if (!clipped) continue;
        visible.push_back(*clipped);
        total += clipped->area();
    }
    if (visible.size() > kMostPieces || total * 100 > screen.area() * kMostAreaPercent)
        return {screen};
    return mergeAreas(std::move(visible), 8);
}

std::vector<PixelRect> mergeAreas(std::vector<PixelRect> areas, size_t most) {
    // Overlapping areas would be drawn twice: join them until none overlap.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < areas.size() && !joined; ++i)
            for (size_t j = i + 1; j < areas.size() && !joined; ++j)
                if (areas[i].intersects(areas[j])) {
                    areas[i] = areas[i].united(areas[j]);
                    areas.erase(areas.begin() + static_cast<long>(j));
                    joined = true;
                }
    }
    if (areas.size() <= most) return areas;
    // Then the pair whose union adds the least, and again until few enough are left.
    {
        size_t bi = 0, bj = 1;
        long best = -1;
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                long waste = areas[i].united(areas[j]).area() - areas[i].area() - areas[j].area();
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        areas[bi] = areas[bi].united(areas[bj]);
        areas.erase(areas.begin() + static_cast<long>(bj));
    }
    // The union may overlap others now.
    return mergeAreas(std::move(areas), most);
}

} // namespace engine
