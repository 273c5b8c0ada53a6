#include "editor/SpellTreeBuilder.h"

#include "editor/CSpellDictionary.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

namespace {

struct TRIE_NODE {
    bool end = false;
    std::map<BYTE, std::unique_ptr<TRIE_NODE>> children;
};

// A node of the minimised tree: code byte, first child and next sibling, as ids of
// nodes made before it (0 none).
struct TREE_NODE {
    BYTE code;
    int child;
    int next;
};

class CMinimiser {
public:
    // The id of the sibling chain of the node's children, 0 for none.
    int ChainOf(const TRIE_NODE& node)
    {
        int next = 0;
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            const int child = ChainOf(*it->second);
            const BYTE code = BYTE(it->first | (it->second->end ? CSpellDictionary::END_OF_WORD : 0));
            const unsigned long long key =
                (static_cast<unsigned long long>(code) << 48) | (static_cast<unsigned long long>(child) << 24) | unsigned(next);
            auto found = m_ids.find(key);
            if (found == m_ids.end()) {
                m_nodes.push_back({code, child, next});
                found = m_ids.emplace(key, int(m_nodes.size())).first;
            }
            next = found->second;
        }
        return next;
    }
    const std::vector<TREE_NODE>& Nodes() const { return m_nodes; }

private:
    std::unordered_map<unsigned long long, int> m_ids;
    std::vector<TREE_NODE> m_nodes; // id i is m_nodes[i - 1]
};

void PutWord(std::vector<unsigned char>& out, size_t at, int value)
{
    out[at] = BYTE(value);
    out[at + 1] = BYTE(value >> 8);
}

} // namespace

SPELL_TREE_RESULT BuildSpellTree(const std::vector<CString>& words)
{
    SPELL_TREE_RESULT result;
    CSpellDictionary encoder;
    std::set<std::basic_string<BYTE>> encoded;
    for (const CString& word : words) {
        if (encoder.Encode(word, word.GetLength()) != SPELL_OK) {
            result.refused.push_back(word);
            continue;
        }
        encoded.insert(std::basic_string<BYTE>(encoder.GetCodes()));
    }
    TRIE_NODE root;
    for (const auto& codes : encoded) {
        TRIE_NODE* node = &root;
        for (BYTE c : codes) {
            auto& slot = node->children[c];
            if (!slot)
                slot = std::make_unique<TRIE_NODE>();
            node = slot.get();
        }
        node->end = true;
    }
    result.words = int(encoded.size());

    CMinimiser minimiser;
    const int first = minimiser.ChainOf(root);
    const std::vector<TREE_NODE>& nodes = minimiser.Nodes();
    const int count = int(nodes.size()) + 1;
    if (count > 0xFFFF)
        return result;
    // The root is item 0; then the nodes newest first, so that every link points to a
    // later item and a reader walks the file forwards.
    auto index = [count](int id) { return id ? count - id : 0; };
    std::vector<unsigned char>& out = result.bytes;
    out.assign(3 + 5 * size_t(count), 0);
    out[0] = 0;
    PutWord(out, 1, count);
    PutWord(out, 3 + 2, index(first));
    for (int id = 1; id < count; id++) {
        const TREE_NODE& n = nodes[size_t(id) - 1];
        const size_t at = 3 + 5 * size_t(index(id));
        PutWord(out, at, index(n.next));
        PutWord(out, at + 2, index(n.child));
        out[at + 4] = n.code;
    }
    return result;
}
