#pragma once

#include "CliStreams.h"

#include "scales/DataDefine.h"

#include <QStringList>

#include <array>
#include <string>

class CCliCommandTable;

/// The commands that print magnitude responses on the 241-point frequency grid:
/// "response" for one filter given on the command line, "curve" for a channel of a preset.
class CResponseCommands {
public:
    using Response = std::array<double, DataDefine::kGridPoints>;

    explicit CResponseCommands(CCliStreams io) : m_io(io) {}

    void registerInto(CCliCommandTable &table);

    int runResponse(const QStringList &arguments);
    int runCurve(const QStringList &arguments);

    /// 241 lines "frequency<TAB>dB": the grid frequency as the unit's screens list it
    /// ("19.7", "1000", "20000") and the level with six decimals.
    static std::string formatResponse(const Response &levels);

private:
    CCliStreams m_io;
};
