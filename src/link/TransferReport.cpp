/*
 * Turns the frames a transfer left unanswered into one sentence saying what was not stored in, or
 * not read from, the unit. describe sorts each item's transfer part into program names, unit
 * settings and per-slot channel gaps. It then lists the names, the settings, the whole slots
 * (consecutive ones merged into ranges) and the partial slots with their missing name, outputs and
 * inputs. Whether the transfer stored or read comes from the kind byte of the first item longer
 * than one byte.
 */
#include "link/TransferReport.h"

#include "model/WireFormat.h"

#include <map>
#include <set>
#include <sstream>

namespace {

using Wire::kBlockInput;
constexpr uint8_t kWriteKind = Wire::kWrite;

/// What of one slot is missing.
struct SlotGap {
    bool name = false;
    std::set<int> inputs;
    std::set<int> outputs;
};

std::string slotName(int slot)
{
    // Slot 0 is named as the running program, and every other slot by its number.
    return slot == 0 ? std::string("the running program") : "slot " + std::to_string(slot);
}

/// "1-3, 5" from a set of channel indices.
std::string ranges(int block, const std::set<int> &channels)
{
    std::string text;
    // Collapses consecutive indices into runs: {0,1,2,4} gives "1-3, 5" for an output block and
    // "A-C, E" for the input block.
    auto it = channels.begin();
    while (it != channels.end()) {
        const int first = *it;
        int last = first;
        for (++it; it != channels.end() && *it == last + 1; ++it)
            last = *it;
        if (!text.empty())
            text += ", ";
        text += CTransferReport::channelRange(block, first, last);
    }
    return text;
}

std::string settingCodes(const std::vector<int> &codes)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Width applies only to the next output, so it is set for every code: 5 becomes "0x05".
        text << (i ? ", " : "") << "0x" << std::hex;
        text.width(2);
        text.fill('0');
        text << codes[i];
    }
    return text.str();
}

} // namespace

CTransferReport::CTransferReport(std::vector<CSendData> unanswered, int inputs, int outputs)
    : m_items(std::move(unanswered)), m_inputs(inputs), m_outputs(outputs)
{
}

bool CTransferReport::writes() const
{
    // Only the first item with at least two bytes decides; an empty list, or one with only
    // one-byte items, counts as a read.
    for (const CSendData &item : m_items)
        if (item.size() > 1)
            return item.bytes[1] == kWriteKind;
    return false;
}

std::string CTransferReport::channelRange(int block, int first, int last)
{
    const auto name = [block](int index) {
        // Input channels are lettered from A and other blocks numbered from 1, so index 2 is "C"
        // or "3".
        return block == kBlockInput ? std::string(1, static_cast<char>('A' + index)) : std::to_string(index + 1);
    };
    return first == last ? name(first) : name(first) + "-" + name(last);
}

std::string CTransferReport::describe() const
{
    // With no unanswered frames the result is an empty string, not a sentence.
    if (m_items.empty())
        return {};
    const bool store = writes();
    std::map<int, SlotGap> slots;
    std::vector<int> names;
    std::vector<int> settings;
    for (const CSendData &item : m_items) {
        const CTransferPart &p = item.part;
        switch (p.what) {
        case CTransferPart::ProgramName:
            // On a store a name joins its slot's gap, so the slot counts as whole only with its
            // name; on a read names are listed separately.
            if (store)
                slots[p.slot].name = true;
            else
                names.push_back(p.slot);
            break;
        case CTransferPart::Setting:
            settings.push_back(p.block);
            break;
        case CTransferPart::Channel:
            (p.block == kBlockInput ? slots[p.slot].inputs : slots[p.slot].outputs).insert(p.channel);
            break;
        case CTransferPart::None:
            break;
        }
    }

    std::vector<std::string> parts;
    if (!names.empty()) {
        // Only the first and last slot in item order are named: slots 3, 4, 5 give "the program
        // names of slots 3-5".
        std::string text = names.size() == 1 ? "the program name of slot " : "the program names of slots ";
        text += std::to_string(names.front());
        if (names.size() > 1)
            text += "-" + std::to_string(names.back());
        parts.push_back(text);
    }
    if (!settings.empty())
        parts.push_back("the unit's settings (" + settingCodes(settings) + ")");

    // Whole slots in a row are named as one range.
    int runFirst = -1, runLast = -1;
    // Emits the pending run of whole slots as one part and then clears it.
    const auto flushRun = [&] {
        if (runFirst < 0)
            return;
        if (runFirst == runLast)
            parts.push_back(slotName(runFirst));
        else
            parts.push_back("slots " + std::to_string(runFirst) + "-" + std::to_string(runLast));
        runFirst = runLast = -1;
    };
    for (const auto &[slot, gap] : slots) {
        // A slot is whole when as many inputs and outputs are missing as the screen has, and on a
        // store its name too; with 2 inputs and 4 outputs, whole slots 1, 2 and 3 read "slots
        // 1-3".
        const bool whole = static_cast<int>(gap.inputs.size()) == m_inputs
                           && static_cast<int>(gap.outputs.size()) == m_outputs && (gap.name || !store);
        // Slot 0 never joins a range, so it is always named as the running program.
        if (whole && slot != 0) {
            if (runFirst >= 0 && slot == runLast + 1) {
                runLast = slot;
            } else {
                flushRun();
                runFirst = runLast = slot;
            }
            continue;
        }
        // A partial slot, or slot 0, ends the current run, so the parts stay in slot order.
        flushRun();
        if (whole) {
            parts.push_back(slotName(slot));
            continue;
        }
        std::vector<std::string> what;
        if (gap.name)
            what.push_back("name");
        if (!gap.outputs.empty())
            what.push_back((gap.outputs.size() == 1 ? "output " : "outputs ") + ranges(2, gap.outputs));
        if (!gap.inputs.empty())
            what.push_back((gap.inputs.size() == 1 ? "input " : "inputs ") + ranges(kBlockInput, gap.inputs));
        std::string text = slotName(slot) + " (";
        for (std::size_t i = 0; i < what.size(); ++i)
            text += (i ? ", " : "") + what[i];
        parts.push_back(text + ")");
    }
    flushRun();

    // The prefix follows writes(), so a read that went unanswered reads "Not read from the unit:
    // ...".
    std::string text = store ? "Not stored in the unit: " : "Not read from the unit: ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text + ".";
}
