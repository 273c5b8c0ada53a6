// Damaged ".scp" files are refused whole, never loaded half: every truncation and every
// changed byte of a saved file, first as the probe meets them, then re-sealed with a
// fresh check word so that the reader itself meets the damage.
#include "bench/ScriptGenerator.h"
#include "document/ScriptFile.h"
#include "platform/base/CArchive.h"
#include "tests/document/ScriptFileFixture.h"

using namespace filetest;

namespace {

Bytes Reseal(Bytes archive)
{
    // Drop the old trailer (pad, hash, check word) and seal again.
    while (!archive.empty() && archive.size() % 4 != 0)
        archive.pop_back();
    AppendScriptTrailer(archive, 0);
    return archive;
}

} // namespace

TEST_F(ScriptFileTest, Damage_EveryTruncationAndChangedByteIsRefusedByTheProbe)
{
    GenerateScript(doc, 2, 5);
    const Bytes good = SaveBytes("good.scp");
    const std::string bad = Path("bad.scp");
    DWORD hash = 0;
    // The probe of a file is the probe of its bytes (ProbeScriptFile reads, then this).
    for (size_t length = 0; length < good.size(); length++) {
        const int probe = ProbeScriptImage(good.data(), length, hash);
        ASSERT_TRUE(probe == PROBE_DAMAGED || probe == PROBE_NOT_SCRIPT) << length;
    }
    for (size_t i = 0; i < good.size(); i++) {
        Bytes b = good;
        b[i] ^= 0x20;
        const int probe = ProbeScriptImage(b.data(), b.size(), hash);
        ASSERT_TRUE(probe == PROBE_DAMAGED || probe == PROBE_NOT_SCRIPT) << i;
    }
    for (const size_t length : {size_t(0), size_t(63), size_t(64), good.size() / 2, good.size() - 1}) {
        testenv::WriteFile(bad, Bytes(good.begin(), good.begin() + long(length)));
        const int probe = ProbeScriptFile(bad.c_str(), hash);
        EXPECT_TRUE(probe == PROBE_DAMAGED || probe == PROBE_NOT_SCRIPT) << length;
    }
    // The open says so and leaves the document as it was.
    messages.texts.clear();
    Bytes b = good;
    b[100] ^= 1;
    testenv::WriteFile(bad, b);
    const int before = doc.GetUnitCount();
    EXPECT_FALSE(doc.OnOpenDocument(bad.c_str()));
    EXPECT_TRUE(messages.Saw("Corrupted file: " + bad));
    EXPECT_EQ(doc.GetUnitCount(), before);
    EXPECT_NE(doc.GetFirstParagraph(), nullptr);
}

TEST_F(ScriptFileTest, Damage_ResealedTruncationsAndChangesLoadOrAreRefusedWithAMessage)
{
    GenerateScript(doc, 1, 9);
    const Bytes good = SaveBytes("good.scp");
    const std::string bad = Path("bad.scp");
    int refused = 0, loaded = 0;
    // The reader meets every case in memory, as the open hands it the file's bytes; every
    // 64th goes the whole way through a file and the open, which must say why it refused.
    size_t cases = 0;
    auto tryOpen = [&](const Bytes& bytes, size_t where) {
        if (cases++ % 64 == 0) {
            testenv::WriteFile(bad, bytes);
            messages.texts.clear();
            if (doc.OnOpenDocument(bad.c_str())) {
                loaded++;
            } else {
                refused++;
                ASSERT_FALSE(messages.texts.empty()) << where;
            }
            return;
        }
        CTaviDoc reader;
        messages.texts.clear();
        try {
            CMemFile file(bytes);
            CArchive ar(&file, CArchive::load);
            reader.Serialize(ar);
            loaded++;
        } catch (const CArchiveException& e) {
            refused++;
            // A damaged paragraph has shown its message; any other damage carries one.
            if (e.m_strRecord == "paragraph")
                ASSERT_TRUE(messages.Saw("Error: Damaged file")) << where;
            else
                ASSERT_FALSE(e.GetErrorMessage().IsEmpty()) << where;
        } catch (const CException& e) {
            refused++;
            ASSERT_FALSE(e.GetErrorMessage().IsEmpty()) << where;
        }
    };
    for (size_t length = 64; length + 8 < good.size(); length += 1)
        tryOpen(Reseal(Bytes(good.begin(), good.begin() + long(length))), length);
    for (size_t i = 9; i + 8 < good.size(); i++) {
        Bytes b(good.begin(), good.end() - 8);
        b[i] ^= 0x5A;
        tryOpen(Reseal(b), i);
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}

TEST_F(ScriptFileTest, Probe_AnswersDamagedProtectedPlainAndSmallFiles)
{
    const Bytes plain = SaveBytes("plain.scp");
    DWORD hash = 1;
    EXPECT_EQ(ProbeScriptFile(Path("plain.scp").c_str(), hash), 5);
    EXPECT_EQ(hash, 0u);

    doc.SetFilePassword("Secret12");
    const Bytes locked = SaveBytes("locked.scp");
    EXPECT_EQ(ProbeScriptFile(Path("locked.scp").c_str(), hash), 5);
    EXPECT_EQ(hash, CTaviDoc::HashPassword("Secret12"));
    EXPECT_EQ(hash, DWORD(locked[locked.size() - 8]) | DWORD(locked[locked.size() - 7]) << 8 |
                        DWORD(locked[locked.size() - 6]) << 16 | DWORD(locked[locked.size() - 5]) << 24);

    Bytes damaged = plain;
    damaged[200] ^= 0xFF;
    testenv::WriteFile(Path("damaged.scp"), damaged);
    EXPECT_EQ(ProbeScriptFile(Path("damaged.scp").c_str(), hash), PROBE_DAMAGED);
    testenv::WriteFile(Path("short.scp"), Bytes(plain.begin(), plain.begin() + 63));
    EXPECT_EQ(ProbeScriptFile(Path("short.scp").c_str(), hash), PROBE_NOT_SCRIPT);
    EXPECT_EQ(ProbeScriptFile(Path("missing.scp").c_str(), hash), PROBE_UNREADABLE);
    // A version-1 file is not checked: no trailer, no hash.
    Bytes v1 = plain;
    v1[7] = 1;
    testenv::WriteFile(Path("v1.scp"), v1);
    EXPECT_EQ(ProbeScriptFile(Path("v1.scp").c_str(), hash), 1);
    EXPECT_EQ(hash, 0u);
}

TEST_F(ScriptFileTest, Trailer_PadsAlignedArchivesByFourZeroBytes)
{
    for (size_t length : {60u, 61u, 62u, 63u, 64u}) {
        Bytes b(length, 7);
        AppendScriptTrailer(b, 0x01020304);
        EXPECT_EQ(b.size() % 4, 0u);
        EXPECT_EQ(b.size(), length + (4 - length % 4) + 8) << length;
        EXPECT_EQ(XorDwords(b.data(), b.size()), 0u);
        EXPECT_EQ(b[b.size() - 8], 4);
    }
}

TEST_F(ScriptFileTest, Damage_IdCountersThatWouldPassTheLargestIdAreRefused)
{
    GenerateScript(doc, 1, 3);
    const DWORD nextId = DWORD(GetNextElementId());
    const Bytes good = SaveBytes("ids.scp");
    // The stamps end the archive: the next budget id, then the next element id.
    Bytes archive(good.begin(), good.end() - 8);
    size_t at = archive.size() - 4;
    while (at > archive.size() - 12 &&
           !(archive[at] == BYTE(nextId) && archive[at + 1] == BYTE(nextId >> 8) && archive[at + 2] == 0))
        at--;
    ASSERT_GT(at, archive.size() - 12);
    for (const DWORD id : {0x7FFFFFFFu, 0x80000005u}) {
        SCOPED_TRACE(id);
        for (int k = 0; k < 4; k++)
            archive[at + size_t(k)] = BYTE(id >> (8 * k));
        testenv::WriteFile(Path("bad.scp"), Reseal(archive));
        messages.texts.clear();
        EXPECT_FALSE(doc.OnOpenDocument(Path("bad.scp").c_str()));
        EXPECT_FALSE(messages.texts.empty());
        EXPECT_LT(GetNextElementId(), 0x7F000000);
    }
}
