// CGraphView: the relations graph of the "Relations" tab. One node per character that
// shares scenes or dialogue with another, sized by the character's weight in the script,
// lines between related characters, laid out by CGraphLayout on a worker thread.
//
// The worker owns the node positions while it runs: it never draws and never touches the
// window; after each placement that moved a node it copies the centres into a snapshot
// under a lock and asks the window's thread to repaint, which draws the snapshot. Its
// flags (running, stop request) are atomics; the mouse is refused while it runs; stopping
// sets the request and always joins the thread, so the view and its nodes never go while
// the worker still reads them.
#pragma once

#include "reports/CSinglePageView.h"
#include "story/relations/CGraphLayout.h"

#include <atomic>
#include <mutex>
#include <thread>

class CCharacterResource;

class CGraphView : public CSinglePageView {
public:
    explicit CGraphView(CTaviDoc* doc);
    ~CGraphView() override;

    CString GetPrintJobName() const override { return "RELATION DIAGRAM"; }
    int GetDefaultPointSize() const override { return 7; }
    void OnDraw(CDC& dc) override;
    void OnBeginPrinting() override;

    // Stops a running layout (joining its thread) and keeps its nodes; without a running
    // layout the nodes go, so that the next paint builds anew.
    void StopLayout();
    bool IsRunning() const { return m_running.load(std::memory_order_acquire); }
    bool HasNodes() const { return !m_layout.nodes.empty(); }
    // The nodes; not to be read while the layout runs.
    const CGraphLayout& GetLayout() const { return m_layout; }
    // The next builds start from this seed (tests); 0 seeds from the clock.
    void SetRandomSeed(uint32_t seed) { m_seed = seed; }
    // Waits for a running layout to end by itself (tests and printing).
    void WaitForLayout();
    // Run on the window's thread once the worker has ended: joins it and repaints.
    void OnLayoutEnded();
    // The settings changed by the dialog: sizes again when the drawing style changed.
    void SettingsChanged(bool styleChanged);
    const CString& GetPrintTitle() const { return m_printTitle; }

    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnRButtonDown(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnLButtonDblClk(CPoint point) override;
    bool OnKey(int key) override;
    void OnUpdate(const void* sender, int hint, void* object) override;
    void OnShow(bool shown) override;
    void OnDestroy() override;
    std::vector<MENU_ITEM> GetContextMenu() const override;
    int GetDraggedNode() const { return m_dragged; }
    // The node of the document's current character, -1 when none.
    int CurrentNode() const;

protected:
    void OnFontsMeasured() override { m_sizesNeeded = true; }

private:
    void DropNodes();
    void BuildNodes(CDC& dc);
    void ComputeSizes(CDC& dc);
    void StartLayout();
    void DrawGraph(CDC& dc);
    void DrawBox(CDC& dc, const GRAPH_NODE& node, int x, int y, bool plain);
    bool Press(CPoint point, bool drag);

    CGraphLayout m_layout;
    std::vector<CCharacterResource*> m_characters; // of the nodes; compared, never read
    bool m_built = false;                          // a build ran (and may have found nothing)
    bool m_sizesNeeded = true;
    bool m_rebuildNeeded = false;
    int m_dragged = -1;
    CSize m_dragOffset;
    CString m_printTitle;
    uint32_t m_seed = 0;
    bool m_circular = true;
    bool m_lines = true;

    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_snapshotLock;
    std::vector<CPoint> m_snapshot; // the centres as the worker placed them last
    bool m_destroyed = false;
};
