// What another program left on the clipboard, pasted into a script: the first byte picks
// the program's private block or plain text, the rest is the clipboard's content. Either
// is read (or refused), pasted at the start of the script's second paragraph, and the
// paste undone, without crashing, reading outside the block or leaking a paragraph.
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/DocPos.h"
#include "document/IClipboard.h"
#include "document/UndoGroupCodes.h"
#include "editor/CClipboardDlg.h"
#include "tests/support/ProductionGenerator.h"

namespace {
class CFuzzClipboard : public IClipboard {
public:
    std::vector<unsigned char> bytes;
    bool Store(const std::vector<unsigned char>&, const CString&) override { return false; }
    bool GetPrivate(std::vector<unsigned char>& out) override
    {
        out = bytes;
        return true;
    }
    bool GetText(CString&) override { return false; }
    bool HasPrivate() override { return true; }
    bool HasText() override { return false; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CTaviDoc doc;
    GenerateProduction(doc, {3, 2, 1});
    CParagraph* chain = nullptr;
    if (data[0] & 1) {
        CFuzzClipboard clipboard;
        clipboard.bytes.assign(data + 1, data + size);
        doc.SetClipboard(&clipboard);
        chain = doc.PasteFromClipboard();
        doc.SetClipboard(nullptr);
    } else {
        CClipboardDlg dialog;
        if (dialog.SetText(CString(reinterpret_cast<const char*>(data + 1), int(size - 1))))
            chain = dialog.BuildChain(false, doc.GetFirstParagraph());
        if (chain)
            chain->SetChainFlags(3);
    }
    CParagraph* at = doc.GetFirstParagraph() ? doc.GetFirstParagraph()->GetNext() : nullptr;
    if (!chain || !at) {
        CTaviDoc::FreeParagraphChain(chain);
        return 0;
    }
    DocPos pos(at, 0);
    doc.UndoAddHeadAtPos(UG_PASTE, pos);
    doc.InsertChainAtPos(pos, chain);
    doc.CheckIntegrity(true);
    doc.OnEditUndo();
    return 0;
}
