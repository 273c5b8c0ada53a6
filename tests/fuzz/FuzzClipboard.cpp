// What another program left on the clipboard, pasted into a script as the writer pastes:
// the first byte picks the program's private block or plain text, the second where the
// caret stands, the rest is the clipboard's content. The script view's Paste reads it (or
// refuses it), attaches its notes and puts it in at the caret; then undo and redo. After
// each step the script must pass the integrity check: a paste that damaged it would close
// the window at the next check and the script could never be saved.
#include "content/CParagraph.h"
#include "document/CTaviDoc.h"
#include "document/DocPos.h"
#include "document/IClipboard.h"
#include "editor/CScriptEditor.h"
#include "platform/base/AfxMessageBox.h"
#include "tests/support/ProductionGenerator.h"

#include <cstdlib>

namespace {

class CFuzzClipboard : public IClipboard {
public:
    std::vector<unsigned char> bytes;
    CString text;
    bool isPrivate = true;
    bool Store(const std::vector<unsigned char>&, const CString&) override { return false; }
    bool GetPrivate(std::vector<unsigned char>& out) override
    {
        if (!isPrivate)
            return false;
        out = bytes;
        return true;
    }
    bool GetText(CString& out) override
    {
        out = text;
        return !isPrivate;
    }
    bool HasPrivate() override { return isPrivate; }
    bool HasText() override { return !isPrivate; }
};

void Check(CTaviDoc& doc)
{
    if (doc.CheckIntegrity(true))
        std::abort(); // the paste left a script the check refuses
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    static const bool quiet = (SetMessageBoxHandler([](const CString&, UINT, UINT) { return IDOK; }), true);
    (void)quiet;
    CTaviDoc doc;
    GenerateProduction(doc, {3, 2, 1});
    CFuzzClipboard clipboard;
    clipboard.isPrivate = (data[0] & 1) != 0;
    if (clipboard.isPrivate)
        clipboard.bytes.assign(data + 2, data + size);
    else
        clipboard.text = CString(reinterpret_cast<const char*>(data + 2), int(size - 2));
    doc.SetClipboard(&clipboard);

    // The caret: a paragraph and an offset in it, as the second byte says.
    int paragraphs = 0;
    for (CParagraph* p = doc.GetFirstParagraph(); p; p = p->GetNext())
        paragraphs++;
    CParagraph* para = doc.GetParagraphByIndex((data[1] & 0x3F) % paragraphs);
    const int offsets[] = {0, 1, para->GetLength() / 2, para->GetLength() - 1};
    CScriptEditor editor(doc);
    editor.CaretSetPos(para, offsets[data[1] >> 6]);
    if (editor.Paste()) {
        Check(doc);
        doc.OnEditUndo();
        Check(doc);
        doc.OnEditRedo();
        Check(doc);
    }
    doc.SetClipboard(nullptr);
    return 0;
}
