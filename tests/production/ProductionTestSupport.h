// Helpers of the production tests: a recorder of the message boxes that corruption
// reports and refusals show, and archive round trips over memory.
#pragma once

#include "platform/base/AfxMessageBox.h"
#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

#include <vector>

// Records every message box while it lives; answers IDOK (or the given answer).
class MessageRecorder {
public:
    explicit MessageRecorder(int answer = IDOK)
    {
        m_previous = SetMessageBoxHandler([this, answer](const CString& text, UINT, UINT) {
            texts.push_back(text);
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(m_previous); }
    CString Last() const { return texts.empty() ? CString() : texts.back(); }

    std::vector<CString> texts;

private:
    MessageBoxHandler m_previous;
};

// The bytes an object writes through its Serialize under the given schema.
template <typename T>
std::vector<BYTE> StoreBytes(T& object, UINT schema = 5)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.SetObjectSchema(schema);
        object.Serialize(ar);
        ar.Close();
    }
    return file.GetData();
}

// Reads an object from bytes; throws what Serialize throws.
template <typename T>
void LoadBytes(T& object, const std::vector<BYTE>& bytes, UINT schema = 5)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetObjectSchema(schema);
    object.Serialize(ar);
}

inline std::vector<BYTE> Int32(int v)
{
    return {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
}

inline std::vector<BYTE>& operator+=(std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
