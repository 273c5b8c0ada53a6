/*
 * Lays out the relations graph by simulating forces between nodes, then pushing overlapping boxes
 * apart. Normalise has to come first, because the force and overlap steps work with its 0.1 to 1.0
 * weights. ForceStep moves the floating simulation positions, PlaceOnGrid turns them into page
 * positions, and the overlap passes shift those page positions alone. Run chains the steps for a
 * worker thread; nothing here locks, so other threads must leave the node positions alone
 * meanwhile.
 */
#include "story/relations/CGraphLayout.h"

#include "platform/base/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Whole units from a simulated value; a value that is not finite (a diverged step)
// lands at the low end rather than becoming an undefined integer.
int ToUnits(double v)
{
    if (!std::isfinite(v))
        return 0;
    // The bound fits an int and leaves room for the caller to add topBand.
    return int(std::clamp(v, -1.0e9, 1.0e9));
}

void Normalise01(double& v, double lo, double hi) { v = hi == lo ? 1.0 : (v - lo) * 0.9 / (hi - lo) + 0.1; }

} // namespace

void CGraphLayout::Normalise()
{
    if (nodes.empty())
        return;
    double lo = nodes[0].weight, hi = nodes[0].weight;
    for (const GRAPH_NODE& n : nodes) {
        lo = std::min(lo, n.weight);
        hi = std::max(hi, n.weight);
    }
    for (GRAPH_NODE& n : nodes)
        Normalise01(n.weight, lo, hi);
    // Needs the finished node weights: a relation to a node of weight 1.0 keeps 0.1 of its
    // strength, one to a node of 0.1 keeps 0.91. Calling Normalise twice would scale the relations
    // twice.
    for (GRAPH_NODE& n : nodes) {
        bool any = false;
        double rlo = 0, rhi = 0;
        for (int r = 0; r < n.relationCount; r++) {
            if (n.related[r] < 0)
                continue;
            n.relationWeight[r] *= 1 - 0.9 * nodes[n.related[r]].weight;
            const double w = n.relationWeight[r];
            rlo = any ? std::min(rlo, w) : w;
            rhi = any ? std::max(rhi, w) : w;
            any = true;
        }
        for (int r = 0; r < n.relationCount; r++)
            if (n.related[r] >= 0)
                Normalise01(n.relationWeight[r], rlo, rhi);
    }
}

void CGraphLayout::ForceStep()
{
    const size_t count = nodes.size();
    for (size_t i = 0; i < count; i++) {
        GRAPH_NODE& a = nodes[i];
        for (size_t j = i + 1; j < count; j++) {
            GRAPH_NODE& b = nodes[j];
            const double dx = b.px - a.px, dy = b.py - a.py;
            const double d2 = dx * dx + dy * dy;
            if (d2 > 0) {
                // The push has the length repellent / distance. Nodes on the same point give no
                // direction to part in, so they are skipped.
                const double k = repellent / d2;
                a.fx -= dx * k;
                a.fy -= dy * k;
                b.fx += dx * k;
                b.fy += dy * k;
            }
        }
    }
    for (GRAPH_NODE& a : nodes)
        for (int r = 0; r < a.relationCount; r++) {
            if (a.related[r] < 0)
                continue;
            GRAPH_NODE& b = nodes[a.related[r]];
            const double k = attraction * a.relationWeight[r];
            const double ex = k * (a.px - b.px), ey = k * (a.py - b.py);
            a.fx -= ex;
            a.fy -= ey;
            // The related node takes half the pull here; it takes a full one on its own turn if it
            // lists the relation too.
            b.fx += ex / 2;
            b.fy += ey / 2;
        }
    for (GRAPH_NODE& n : nodes) {
        double c = n.px * n.px + n.py * n.py;
        if (c > 0) {
            // The pull to the centre grows with the cube of the distance, which holds in nodes
            // that have no relations.
            c *= 0.3;
            n.fx -= n.px * c;
            n.fy -= n.py * c;
        }
    }
    for (GRAPH_NODE& n : nodes) {
        n.px += n.fx / damping;
        n.py += n.fy / damping;
        n.fx = n.fy = 0;
    }
}

bool CGraphLayout::PlaceOnGrid()
{
    // Starting from a range 0.8 wide keeps a tight cluster from being stretched across the page.
    double minx = -0.4, maxx = 0.4, miny = -0.4, maxy = 0.4;
    for (const GRAPH_NODE& n : nodes) {
        if (std::isfinite(n.px)) {
            minx = std::min(minx, n.px);
            maxx = std::max(maxx, n.px);
        }
        if (std::isfinite(n.py)) {
            miny = std::min(miny, n.py);
            maxy = std::max(maxy, n.py);
        }
    }
    const double rx = maxx - minx + 0.05, ry = maxy - miny + 0.05;
    bool moved = false;
    for (GRAPH_NODE& n : nodes) {
        // With the starting range, px 0 gives 0.4 / 0.85 * 10000 = 4705, which the grid rounds
        // down to 4500.
        int x = ToUnits((n.px - minx) / rx * double(Page));
        int y = ToUnits((n.py - miny) / ry * (Page - topBand)) + topBand;
        // A box wider than half the page swaps the two limits; min and max put them back in the
        // order std::clamp requires.
        x = std::clamp(x, std::min(n.width, Page - n.width), std::max(n.width, Page - n.width));
        y = std::clamp(y, std::min(n.height, Page - n.height), std::max(n.height, Page - n.height));
        x -= x % Grid;
        y -= y % Grid;
        if (x != n.x || y != n.y) {
            n.x = x;
            n.y = y;
            moved = true;
        }
    }
    return moved;
}

void CGraphLayout::KeepInside(GRAPH_NODE& n, int marginX, int marginY)
{
    const int lowX = n.width / 2 + marginX, highX = Page - n.width / 2 - marginX;
    const int lowY = n.height / 2 + marginY, highY = Page - n.height / 2 - marginY;
    n.x = std::clamp(n.x, std::min(lowX, highX), std::max(lowX, highX));
    n.y = std::clamp(n.y, std::min(lowY, highY), std::max(lowY, highY));
}

bool CGraphLayout::RemoveOverlapsPass(int pass, int x1, int h1)
{
    // The gap demanded between boxes shrinks with each pass, so a crowded page can still settle:
    // x1 = 100 asks for 50 a side in pass 0 and 25 in pass 250.
    const int mx = MulDiv(x1 / 2, MaxOverlapPasses - pass, MaxOverlapPasses);
    const int my = MulDiv(h1 / 4, MaxOverlapPasses - pass, MaxOverlapPasses);
    bool moved = false;
    for (size_t i = 0; i < nodes.size(); i++)
        for (size_t j = 0; j < nodes.size(); j++) {
            if (i == j)
                continue;
            const GRAPH_NODE& a = nodes[i];
            GRAPH_NODE& b = nodes[j];
            const int aL = a.x - a.width / 2 - mx, aR = a.x + a.width / 2 + mx;
            const int aT = a.y - a.height / 2 - my, aB = a.y + a.height / 2 + my;
            const int bL = b.x - b.width / 2 - mx, bR = b.x + b.width / 2 + mx;
            const int bT = b.y - b.height / 2 - my, bB = b.y + b.height / 2 + my;
            const int dR = aR - bL, dL = bR - aL, dD = aB - bT, dU = bB - aT;
            if (dR <= 0 || dL <= 0 || dD <= 0 || dU <= 0)
                continue;
            // Light nodes give way: for an overlap of 40, a node of weight 0.1 moves 40 and one of
            // 1.0 moves 4. The minimum of 1 keeps a pass from stalling.
            const double give = 1.1 - b.weight;
            const int least = std::min({dR, dL, dD, dU});
            const int step = std::max(1, int(give * least));
            if (dU <= dR && dU <= dL && dU <= dD)
                b.y -= step;
            else if (dD <= dR && dD <= dL && dD <= dU)
                b.y += step;
            else if (dL <= dR && dL <= dD && dL <= dU)
                b.x -= step;
            else
                b.x += step;
            moved = true;
        }
    for (GRAPH_NODE& n : nodes)
        KeepInside(n, 0, 0);
    return moved;
}

int CGraphLayout::RemoveOverlaps(int x1, int h1)
{
    int pass = 0;
    while (pass < MaxOverlapPasses && RemoveOverlapsPass(pass, x1, h1))
        pass++;
    // The last pass, which found nothing to move, is not counted.
    return pass;
}

bool CGraphLayout::Run(const std::atomic<bool>& stop, int x1, int h1, const std::function<void()>& placed)
{
    // A former run left the damping raised. Its growth by 0.1 percent a step shrinks the moves
    // until the grid positions stop changing.
    damping = 300;
    for (int step = 1;; step++) {
        ForceStep();
        damping *= 1.001;
        if (step % 8 == 0) {
            const bool moved = PlaceOnGrid();
            if (moved && placed)
                placed();
            if (!moved)
                break;
        }
        if (stop.load(std::memory_order_acquire))
            return false;
    }
    // These passes do not call placed, so the caller has to fetch the final positions itself.
    for (int pass = 0; pass < MaxOverlapPasses; pass++) {
        if (stop.load(std::memory_order_acquire))
            return false;
        if (!RemoveOverlapsPass(pass, x1, h1))
            break;
    }
    return true;
}

int CGraphLayout::HitTest(int x, int y) const
{
    int best = -1, bestDistance = 0;
    for (size_t i = 0; i < nodes.size(); i++) {
        const GRAPH_NODE& n = nodes[i];
        if (std::abs(x - n.x) > n.width / 2 || std::abs(y - n.y) > n.height / 2)
            continue;
        const int d = std::abs(x - n.x) + std::abs(y - n.y);
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

bool CGraphLayout::MoveNode(int index, int x, int y)
{
    if (index < 0 || index >= int(nodes.size()))
        return false;
    GRAPH_NODE& n = nodes[index];
    const int oldX = n.x, oldY = n.y;
    n.x = x;
    n.y = y;
    KeepInside(n, 30, 30);
    // Compared after the clamp, so pushing a node against the page edge reports no change.
    return n.x != oldX || n.y != oldY;
}
