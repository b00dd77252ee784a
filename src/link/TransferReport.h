#pragma once

#include "model/SendData.h"

#include <string>
#include <vector>

/// The frames of a bulk transfer that the unit never answered, and the operator's words
/// for them: which slots and channels did not reach the unit, or were not read from it.
/// A link that gives up keeps one, so the transfer can be resumed from its first
/// unanswered frame.
class CTransferReport {
public:
    CTransferReport() = default;
    /// `inputs` and `outputs` are the channels a whole program carries on the screen.
    CTransferReport(std::vector<CSendData> unanswered, int inputs, int outputs);

    bool empty() const { return m_items.empty(); }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<CSendData> &items() const { return m_items; }
    /// True when the unanswered frames write to the unit (a store), false for reads.
    bool writes() const;

    /// "Not stored in the unit: slot 5 (outputs 7-8, inputs A-D), slots 6-30." or
    /// "Not read from the unit: ..."; empty when nothing is missing.
    std::string describe() const;

    /// Channel ranges in the unit's numbering: inputs "A-D", outputs "1-8".
    static std::string channelRange(int block, int first, int last);

private:
    std::vector<CSendData> m_items;
    int m_inputs = 4;
    int m_outputs = 8;
};
