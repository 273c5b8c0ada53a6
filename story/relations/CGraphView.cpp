/*
 * Shows the relations graph, lets the user drag its nodes, and runs the layout on a worker thread.
 * OnDraw drives it: the first draw without nodes builds them and starts the worker, draws during
 * the run show the snapshot the worker publishes, and later draws show the finished graph. While
 * m_running is set the worker owns the node positions, so input and resizing stand back.
 * m_layout.nodes and m_characters run in parallel, one index meaning the same character in both.
 */
#include "story/relations/CGraphView.h"

#include "common/DrawHelpers.h"
#include "content/ElementAttributes.h"
#include "document/CTaviDoc.h"
#include "document/HintCodes.h"
#include "platform/base/Time.h"
#include "platform/gdi/CDC.h"
#include "production/CCharacterResource.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const COLORREF kLineGrey = RGB(223, 223, 223);
const COLORREF kBoxGrey = RGB(192, 192, 192);
const COLORREF kShadow = RGB(64, 64, 64);

} // namespace

CGraphView::CGraphView(CTaviDoc* doc) : CSinglePageView(doc, "CGraphView")
{
    // Refresh halts a running layout and keeps what it reached; with none running it drops the
    // nodes, so the next draw starts over.
    AddCommand(ID_REFRESH, [this] {
        StopLayout();
        Invalidate();
    });
}

// A std::thread that is still joinable when destroyed ends the program, so the worker is joined
// here even if OnDestroy was not called before. A second call finds nothing to join.
CGraphView::~CGraphView() { OnDestroy(); }

void CGraphView::OnDestroy()
{
    m_destroyed = true;
    m_stop.store(true, std::memory_order_release);
    if (m_worker.joinable())
        m_worker.join();
    m_running.store(false, std::memory_order_release);
}

// Has two outcomes: a running layout is halted with its nodes kept, while a finished or absent one
// has its nodes dropped so that the next draw rebuilds them. Callers that need the nodes gone in
// either case use DropNodes.
void CGraphView::StopLayout()
{
    if (m_worker.joinable()) {
        // Read before the join, because the worker clears m_running itself as it ends.
        const bool wasRunning = IsRunning();
        m_stop.store(true, std::memory_order_release);
        m_worker.join();
        m_stop.store(false, std::memory_order_release);
        m_running.store(false, std::memory_order_release);
        if (wasRunning) {
            // The layout as far as it got stays; its boxes are sized and kept apart.
            m_sizesNeeded = true;
            return;
        }
    }
    // Both lists go together to keep their indices matched, and clearing m_built lets OnDraw build
    // again.
    m_layout.nodes.clear();
    m_characters.clear();
    m_built = false;
    m_dragged = -1;
    m_rebuildNeeded = false;
}

void CGraphView::DropNodes()
{
    // A running layout stops with its nodes kept; the second call lets them go.
    StopLayout();
    StopLayout();
}

void CGraphView::WaitForLayout()
{
    // Does not set m_stop, so the layout runs to its natural end, overlap passes included.
    if (m_worker.joinable())
        m_worker.join();
    m_running.store(false, std::memory_order_release);
}

void CGraphView::OnLayoutEnded()
{
    // Runs on the window's thread, since the worker cannot join itself. If another layout has
    // started since the message was posted, joining would block the window for that whole run, so
    // it returns.
    if (IsRunning() || m_destroyed)
        return;
    if (m_worker.joinable())
        m_worker.join();
    Invalidate();
}

void CGraphView::SettingsChanged(bool styleChanged)
{
    if (styleChanged && !IsRunning()) {
        // The style decides each node's font and so its box; the next draw measures again and
        // removes the overlaps that result.
        m_sizesNeeded = true;
        Invalidate();
    }
}

// ---- building

void CGraphView::BuildNodes(CDC& dc)
{
    CTaviDoc& doc = *m_doc;
    m_layout.nodes.clear();
    m_characters.clear();
    // Set even if no character qualifies, so that OnDraw then shows its "No Data" text instead of
    // building at each repaint.
    m_built = true;
    // A nonzero m_seed gives the same starting positions every time; otherwise the tick count
    // varies them, with the low bit set so the seed is not zero.
    CRandom random(m_seed ? m_seed : uint32_t(GetTickCount()) | 1u);
    doc.RebuildCharacterRelations();
    const int exclusion = doc.GetExclusionLevel();
    for (CElement* e : doc.GetResourceList()) {
        if (e->GetType() != ET_CHARACTER)
            continue;
        auto* c = static_cast<CCharacterResource*>(e);
        DYAD any;
        // Leaves out characters without relations and those with too few references: at exclusion
        // level 2, a character with 2 is dropped and one with 3 stays.
        if (c->GetTopRelations(&any, 1, 0) == 0 || int(c->GetListRefs()) <= exclusion)
            continue;
        GRAPH_NODE n;
        n.name = c->GetShortName(30);
        // A scene quantity of 12 and 4 references give 12 + 5 * 4 = 32; Normalise later scales
        // this raw weight.
        n.weight = doc.GetTotalSceneQuantity(c) + 5.0 * c->GetListRefs();
        n.px = CGraphLayout::UniformHalf(random);
        n.py = CGraphLayout::UniformHalf(random);
        m_layout.nodes.push_back(n);
        m_characters.push_back(c);
    }
    // Lighter first, so that heavier nodes are drawn over them.
    for (size_t i = 0; i < m_layout.nodes.size(); i++) {
        size_t least = i;
        for (size_t j = i + 1; j < m_layout.nodes.size(); j++)
            if (m_layout.nodes[j].weight < m_layout.nodes[least].weight)
                least = j;
        // Both lists are swapped in step. The sort has to be over before the relations are read,
        // because they store node indices.
        std::swap(m_layout.nodes[i], m_layout.nodes[least]);
        std::swap(m_characters[i], m_characters[least]);
    }
    // Called after the nodes are chosen, so what it adds affects the relations read below but not
    // who gets a node.
    doc.AddPlaceRelations(doc.GetGeographicComponent());
    const double threshold = doc.GetConnectionThreshold();
    for (size_t i = 0; i < m_layout.nodes.size(); i++) {
        GRAPH_NODE& n = m_layout.nodes[i];
        DYAD top[GRAPH_NODE::MaxRelations];
        n.relationCount = m_characters[i]->GetTopRelations(top, GRAPH_NODE::MaxRelations, threshold);
        for (int r = 0; r < n.relationCount; r++) {
            const auto it = std::find(m_characters.begin(), m_characters.end(), top[r].other);
            // A related character may have been left out above; index -1 makes the layout and
            // drawing loops skip the relation.
            n.related[r] = it == m_characters.end() ? -1 : int(it - m_characters.begin());
            n.relationWeight[r] = n.related[r] < 0 ? 0 : top[r].weight;
        }
    }
    m_layout.Normalise();
    // Comes after Normalise because a node's style, and with it the font measured, depends on the
    // normalised weight.
    ComputeSizes(dc);
}

void CGraphView::ComputeSizes(CDC& dc)
{
    const int extra[3] = {X1, X2, X3};
    CFont* old = dc.GetCurrentFont();
    for (GRAPH_NODE& n : m_layout.nodes) {
        const int style = n.Style(m_circular);
        if (m_fonts[style])
            dc.SelectObject(m_fonts[style]);
        const CSize s = dc.GetTextExtent(n.name);
        // Short names get a minimum width before the style's extra is added: in style 0, a name 5
        // * X1 wide makes a box of 11 * X1.
        n.width = std::max(s.cx, 10 * X1) + extra[style];
        n.height = s.cy;
    }
    if (old)
        dc.SelectObject(old);
    m_sizesNeeded = false;
}

void CGraphView::StartLayout()
{
    // Assigning to a std::thread that is still joinable would end the program.
    if (m_worker.joinable())
        m_worker.join();
    // The settings are copied before the thread starts, so the worker never reads the document.
    m_layout.repellent = m_doc->GetRepellentForce();
    m_layout.attraction = m_doc->GetAttractionForce();
    m_layout.topBand = 2 * H3;
    m_snapshot.clear();
    m_stop.store(false, std::memory_order_release);
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // had already finished and leave the view waiting for good.
    m_running.store(true, std::memory_order_release);
    // Copied so that the worker does not read the view's font measures while a draw may be setting
    // them.
    const int x1 = X1, h1 = H1;
    m_worker = std::thread([this, x1, h1] {
        // Copies the centres under the lock, so that a draw sees one whole placement and not nodes
        // in mid-move.
        auto publish = [this] {
            std::lock_guard<std::mutex> lock(m_snapshotLock);
            m_snapshot.resize(m_layout.nodes.size());
            for (size_t i = 0; i < m_layout.nodes.size(); i++)
                m_snapshot[i] = CPoint(m_layout.nodes[i].x, m_layout.nodes[i].y);
        };
        int placements = 0;
        m_layout.Run(m_stop, x1, h1, [&] {
            publish();
            // A repaint every few placements keeps the window's thread free.
            if (placements++ % 2 == 0 && m_window)
                m_window->PostToWindow([this] { Invalidate(); });
        });
        // Publishes once more because Run reports grid placements only, not the moves of the
        // overlap passes.
        publish();
        // Cleared after the last write to the nodes, since from here on the window's thread may
        // use them directly.
        m_running.store(false, std::memory_order_release);
        // A stopped worker posts nothing: the thread that set the stop flag does the join and
        // decides what follows.
        if (m_window && !m_stop.load(std::memory_order_acquire))
            m_window->PostToWindow([this] { OnLayoutEnded(); });
    });
}

// ---- drawing

void CGraphView::OnBeginPrinting()
{
    m_printTitle = "Relations for \"" + m_doc->GetScriptTitle() + "\"";
}

// Takes the centre apart from the node, so that a box can be drawn at a snapshot position with the
// node's own size and name.
void CGraphView::DrawBox(CDC& dc, const GRAPH_NODE& node, int x, int y, bool plain)
{
    CRect box(x - node.width / 2, y - node.height / 2, x + node.width / 2, y + node.height / 2);
    if (plain) {
        dc.FillSolidRect(box, kBoxGrey);
    } else if (UINT(dc.GetDeviceCaps(NUMCOLORS)) <= 31) {
        // Devices with more than 256 colours report -1 for NUMCOLORS; the cast to UINT makes that
        // a huge number, so they take the shaded branch below.
        dc.FillSolidRect(box, RGB(255, 255, 255));
        dc.SelectStockObject(BLACK_PEN);
        DcFrameBoxRect(&dc, box);
    } else {
        CRect shadow = box;
        shadow.OffsetRect(X1 / 2, H1 / 4);
        // Filled before the box, which then covers all but the shifted edge.
        dc.FillSolidRect(shadow, kShadow);
        DcFillShade(&dc, box, 1);
    }
    dc.SetTextColor(RGB(0, 0, 0));
    DrawTextLine(&dc, node.name, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

void CGraphView::DrawGraph(CDC& dc)
{
    const std::vector<GRAPH_NODE>& nodes = m_layout.nodes;
    // Lines go first so that the boxes cover their ends.
    if (m_lines)
        for (const GRAPH_NODE& n : nodes)
            for (int r = 0; r < n.relationCount; r++) {
                if (n.related[r] < 0)
                    continue;
                const GRAPH_NODE& other = nodes[n.related[r]];
                const int width = std::max(1, int(std::sqrt(n.relationWeight[r] * n.weight) * 75));
                CPen pen(PS_SOLID, width, kLineGrey);
                CPen* old = dc.SelectObject(&pen);
                DcDrawLine(&dc, n.x, n.y, other.x, other.y);
                // The pen must leave the DC before it is destroyed at the end of the iteration.
                dc.SelectObject(old);
            }
    if (m_circular) {
        const CSize viewport = dc.GetViewportExt();
        // The square page is stretched over the viewport, so ry is scaled to keep circles round:
        // at 800 x 400 the ratio is 2, and rx 100 with ry 200 both come to 8 pixels.
        const double ratio = viewport.cy ? double(viewport.cx) / viewport.cy : 1.0;
        CPen outline(PS_SOLID, 1, kBoxGrey);
        CBrush fill(kLineGrey);
        CPen* oldPen = dc.SelectObject(&outline);
        CBrush* oldBrush = dc.SelectObject(&fill);
        for (const GRAPH_NODE& n : nodes) {
            // The area follows the weight: 0.25 gives a radius of 3 * X1, and from about 0.84 up
            // the cap of 5.5 * X1 holds.
            const int rx = int(X1 * std::min(6 * std::sqrt(n.weight), 5.5));
            const int ry = int(rx * ratio);
            DcEllipse(&dc, n.x - rx, n.y - ry, n.x + rx, n.y + ry);
        }
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        if (m_fonts[0])
            dc.SelectObject(m_fonts[0]);
        for (const GRAPH_NODE& n : nodes)
            DrawBox(dc, n, n.x, n.y, true);
    } else {
        for (const GRAPH_NODE& n : nodes) {
            if (CFont* f = m_fonts[n.Style(false)])
                dc.SelectObject(f);
            DrawBox(dc, n, n.x, n.y, false);
        }
    }
    const int current = CurrentNode();
    // The blue frame marks the selection on screen only; the null brush keeps the rectangle from
    // painting over the box.
    if (current >= 0 && !dc.IsPrinting()) {
        const GRAPH_NODE& n = nodes[current];
        CPen pen(PS_SOLID, 20, RGB(0, 0, 255));
        CPen* old = dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        DcRectangle(&dc, n.x - n.width / 2 - 10, n.y - n.height / 2 - 10, n.x + n.width / 2 + 10,
                    n.y + n.height / 2 + 10);
        dc.SelectObject(old);
    }
}

void CGraphView::OnDraw(CDC& dc)
{
    PrepareDrawing(dc);
    // Read at each draw, and before ComputeSizes, which picks its fonts by m_circular.
    m_circular = m_doc->GetCircularNodes() != 0;
    m_lines = m_doc->GetConnectingLines() != 0;
    dc.SetBkMode(TRANSPARENT);
    if (!dc.IsPrinting()) {
        dc.SelectObject(m_fonts[0]);
        dc.SetTextColor(kBoxGrey);
        dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        dc.TextOut(PageSize, PageSize, "Patent Pending");
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    } else {
        dc.SelectObject(m_fonts[2]);
        dc.SetTextColor(RGB(0, 0, 0));
        CRect title(0, 0, PageSize, 2 * H3);
        DrawTextLine(&dc, m_printTitle, title, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    dc.SelectObject(m_fonts[2]);
    if (IsRunning()) {
        // The worker's last placement, drawn plain while it moves on.
        std::lock_guard<std::mutex> lock(m_snapshotLock);
        // Names and box sizes can be read from the nodes during the run because the worker changes
        // only positions and forces.
        dc.SelectObject(m_fonts[0]);
        for (size_t i = 0; i < m_snapshot.size() && i < m_layout.nodes.size(); i++)
            DrawBox(dc, m_layout.nodes[i], m_snapshot[i].x, m_snapshot[i].y, true);
    } else if (!m_layout.nodes.empty()) {
        // Set after a halted layout or a style change. Overlaps are removed here without new force
        // steps, so the nodes stay near where they were.
        if (m_sizesNeeded) {
            ComputeSizes(dc);
            m_layout.RemoveOverlaps(X1, H1);
        }
        DrawGraph(dc);
    } else {
        bool anyCharacter = false;
        for (CElement* e : m_doc->GetResourceList())
            anyCharacter = anyCharacter || e->GetType() == ET_CHARACTER;
        // Printing never starts a build, because the layout would finish long after the page was
        // drawn.
        if (!anyCharacter || m_built || dc.IsPrinting()) {
            dc.SelectObject(m_fonts[1]);
            dc.SetTextColor(RGB(0, 0, 0));
            dc.SetTextAlign(TA_CENTER | TA_TOP);
            dc.TextOut(PageSize / 2, 2 * H2, "No Data");
            dc.SetTextAlign(TA_LEFT | TA_TOP);
        } else {
            BuildNodes(dc);
            // The worker's first placement posts the repaint. Without nodes no worker starts, so
            // the repaint is asked for here and shows the text above.
            if (!m_layout.nodes.empty())
                StartLayout();
            else
                Invalidate();
        }
    }
    if (dc.IsPrinting())
        DrawPageLogo(&dc, 0);
}

// ---- input

int CGraphView::CurrentNode() const
{
    // Gives -1 during a layout too, which disables the selection frame and the arrow keys until it
    // ends.
    CElement* current = m_doc->GetCurrentCharacter();
    if (!current || IsRunning())
        return -1;
    for (size_t i = 0; i < m_characters.size(); i++)
        if (m_characters[i] == current)
            return int(i);
    return -1;
}

bool CGraphView::Press(CPoint point, bool drag)
{
    // The worker owns the nodes while it runs.
    if (IsRunning() || m_layout.nodes.empty())
        return false;
    const CPoint p = ScreenToPage(point);
    const int hit = m_layout.HitTest(p.x, p.y);
    if (hit < 0) {
        m_doc->SetCurrentCharacter(nullptr, nullptr);
        return false;
    }
    if (drag) {
        m_dragged = hit;
        // Keeps the grabbed point under the mouse: a centre at 5000 pressed at 5120 gives -120, so
        // moving to 5300 puts the centre at 5180.
        m_dragOffset = CSize(m_layout.nodes[hit].x - p.x, m_layout.nodes[hit].y - p.y);
        if (m_window)
            m_window->CaptureMouse(true);
    }
    m_doc->SetCurrentCharacter(nullptr, m_doc->FindCastMember(m_layout.nodes[hit].name));
    Invalidate();
    return true;
}

void CGraphView::OnLButtonDown(CPoint point) { Press(point, true); }

void CGraphView::OnRButtonDown(CPoint point) { Press(point, false); }

void CGraphView::OnMouseMove(CPoint point)
{
    // A layout may have begun since the press, and the nodes are then the worker's to move.
    if (m_dragged < 0 || IsRunning())
        return;
    const CPoint p = ScreenToPage(point);
    if (m_layout.MoveNode(m_dragged, p.x + m_dragOffset.cx, p.y + m_dragOffset.cy))
        Invalidate();
}

void CGraphView::OnLButtonUp(CPoint point)
{
    if (m_dragged >= 0 && m_window)
        m_window->CaptureMouse(false);
    m_dragged = -1;
}

void CGraphView::OnLButtonDblClk(CPoint point)
{
    if (m_doc->GetCurrentCharacter() && m_window)
        m_window->ActivateViewClass("CCharacterFormView");
}

bool CGraphView::OnKey(int key)
{
    int dx = 0, dy = 0;
    switch (key) {
    case PK_LEFT: dx = -10; break;
    case PK_RIGHT: dx = 10; break;
    case PK_UP: dy = -10; break;
    case PK_DOWN: dy = 10; break;
    default: return false;
    }
    const int node = CurrentNode();
    // The key counts as handled even when there is no node to move, so the caller does not pass it
    // on; the sound tells the user.
    if (node < 0) {
        ErrorSound();
        return true;
    }
    const GRAPH_NODE& n = m_layout.nodes[node];
    if (m_layout.MoveNode(node, n.x + dx, n.y + dy))
        Invalidate();
    return true;
}

// ---- the document

void CGraphView::OnUpdate(const void* sender, int hint, void* object)
{
    if (hint == HINT_DOCUMENT_CHANGED) {
        // StopLayout alone would keep the nodes of a running layout, and they belong to the former
        // content.
        DropNodes();
        Invalidate();
        return;
    }
    // Relies on the resource hints having consecutive codes. A hint without an object might
    // concern a character, so it also asks for a rebuild, which waits until OnShow.
    if (hint >= HINT_RESOURCE_ADDED && hint <= HINT_PAGE_RESOURCE_REMOVED) {
        auto* e = static_cast<CElement*>(object);
        if (!e || e->GetType() == ET_CHARACTER)
            m_rebuildNeeded = true;
        // m_characters holds plain pointers, so a removed character cannot wait for OnShow like
        // the other changes.
        if (hint == HINT_RESOURCE_REMOVED && e && e->GetType() == ET_CHARACTER &&
            std::find(m_characters.begin(), m_characters.end(), e) != m_characters.end()) {
            // The character's node goes with it; relations to it are dropped.
            DropNodes();
            m_doc->ClearCharacterRelations();
            Invalidate();
        }
        return;
    }
    if (hint == HINT_CURRENT_CHARACTER)
        Invalidate();
}

void CGraphView::OnShow(bool shown)
{
    if (IsRunning())
        return;
    // No layout is running here, so StopLayout drops the nodes and the next draw rebuilds them.
    // Otherwise hiding the view only releases the document's relations: the nodes carry their own
    // copy, and BuildNodes has the document compute them again.
    if (m_rebuildNeeded)
        StopLayout();
    else if (!shown)
        m_doc->ClearCharacterRelations();
}

std::vector<CSinglePageView::MENU_ITEM> CGraphView::GetContextMenu() const
{
    return {{ID_CHARACTER_RELATIONS, "Relations..."}, {ID_ALIASES, "Aliases...   \tF4"}};
}
