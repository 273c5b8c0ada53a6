/*
 * Keeps a chart's values and labels in two parallel vectors that grow, shrink and reorder
 * together, so that one index names the same item in both. Sorting and trimming change which item
 * an index names.
 */
#include "reports/CChartData.h"

#include "platform/gdi/CDC.h"

#include <algorithm>
#include <numeric>

void CChartData::SetSize(int n)
{
    if (n <= 0) {
        m_values.clear();
        m_values.shrink_to_fit();
        m_labels.clear();
        m_labels.shrink_to_fit();
        return;
    }
    m_values.assign(n, 0);
    m_labels.assign(n, CString());
}

// Unlike SetSize, leaves the items and their labels in place, so a recount can add into the same
// buckets.
void CChartData::Clear() { std::fill(m_values.begin(), m_values.end(), 0); }

int CChartData::Sum() const { return std::accumulate(m_values.begin(), m_values.end(), 0); }

int CChartData::Max() const { return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end()); }

void CChartData::Add(int value, const CString& label)
{
    m_values.push_back(value);
    m_labels.push_back(label);
}

int CChartData::GetWidestLabel(CDC& dc) const
{
    int widest = 0;
    for (const CString& l : m_labels)
        widest = std::max(widest, int(dc.GetTextExtent(l).cx));
    return widest;
}

void CChartData::SortDescending()
{
    for (size_t i = 0; i < m_values.size(); i++) {
        size_t best = i;
        for (size_t j = i + 1; j < m_values.size(); j++)
            if (m_values[j] > m_values[best])
                best = j;
        if (best != i) {
            // Moved down, not swapped, so that equal values keep their order.
            std::rotate(m_values.begin() + i, m_values.begin() + best, m_values.begin() + best + 1);
            std::rotate(m_labels.begin() + i, m_labels.begin() + best, m_labels.begin() + best + 1);
        }
    }
}

void CChartData::KeepTop(int n)
{
    SortDescending();
    if (GetCount() <= n)
        return;
    // The sum grows with each item kept. With n = 5 and 40, 10, 6, 5, 1, 1, the 6 stays (50 / 8 =
    // 6), then the 5 falls below 56 / 8 = 7 and ends the list.
    int kept = 0, sum = 0;
    while (kept < n && kept < GetCount() && (kept < 2 || m_values[kept] >= sum / 8)) {
        sum += m_values[kept];
        kept++;
    }
    m_values.resize(kept);
    m_labels.resize(kept);
}
