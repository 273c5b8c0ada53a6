// CGraphLayout: the relations graph without its window. It holds the nodes (one per
// shown character: name, box, place on the 10000 x 10000 page, simulation position,
// forces, weight and up to 16 weighted relations to other nodes) and moves them: a force
// step (pairwise repulsion, attraction along relations, a pull to the centre, damped
// integration), placing on a 250-unit grid, and overlap removal. Run is the worker's
// whole job; it reads a stop flag after every step and hands each new placement to a
// callback, never drawing anything itself.
#pragma once

#include "platform/base/CRandom.h"
#include "platform/base/CString.h"

#include <atomic>
#include <functional>
#include <vector>

struct GRAPH_NODE {
    enum : int { MaxRelations = 16 };
    CString name;
    int width = 0, height = 0;
    int x = -10000, y = -10000; // box centre on the page; -10000 until first placed
    double px = 0, py = 0;      // simulation position
    double fx = 0, fy = 0;
    double weight = 0; // raw, then normalised to 0.1 .. 1.0
    int relationCount = 0;
    int related[MaxRelations] = {}; // node index, -1 when the character has no node
    double relationWeight[MaxRelations] = {};
    // The node's style: 0 small (or every node in circular style), 1 medium, 2 large.
    int Style(bool circular) const { return circular || weight < 0.118 ? 0 : weight >= 0.37 ? 2 : 1; }
};

class CGraphLayout {
public:
    enum : int { Page = 10000, Grid = 250, MaxOverlapPasses = 500 };

    // A uniform value in [-0.5, 0.5] from the generator (0..32767).
    static double UniformHalf(CRandom& random) { return random.Next() / double(CRandom::Max) - 0.5; }

    std::vector<GRAPH_NODE> nodes;
    double repellent = 2.61; // R
    double attraction = 6.41; // A
    double damping = 300;     // D
    int topBand = 0;          // the band left free at the top (2 x H3)

    // Node weights to 0.1 .. 1.0; relations to heavy nodes pull less, and each node's
    // relation weights are normalised the same way.
    void Normalise();
    // One simulation step: forces, then integration (the forces are reset).
    void ForceStep();
    // Positions onto the page grid; true when a node's centre changed.
    bool PlaceOnGrid();
    // Overlap pass p (0..499) with the margins of the first font's X (x1, h1); true
    // when something moved.
    bool RemoveOverlapsPass(int pass, int x1, int h1);
    // Passes while they move something, at most MaxOverlapPasses; answers the passes run.
    int RemoveOverlaps(int x1, int h1);
    // The worker's job: steps until the grid no longer changes (checked every 8 steps)
    // or the stop flag is set, then the overlap passes. `placed` runs after every
    // placement that moved a node. Answers false when it was stopped.
    bool Run(const std::atomic<bool>& stop, int x1, int h1, const std::function<void()>& placed = {});

    // The node whose box holds the point, nearest by |dx| + |dy|; -1 when none.
    int HitTest(int x, int y) const;
    // Moves a node's centre, kept 30 units plus half its box inside the page; true when
    // it changed.
    bool MoveNode(int index, int x, int y);

private:
    void KeepInside(GRAPH_NODE& n, int marginX, int marginY);
};
