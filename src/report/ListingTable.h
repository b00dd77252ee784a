#pragma once

#include <string>
#include <vector>

class CAudio_Data;

/// The parameter listing of one program as a table: a header text, titled columns with
/// their widths, and one row per parameter whose first cell holds the row's label.
///
/// Every text is UTF-8. The cells are the channel records' own display texts, arranged;
/// nothing is converted here. The table is a snapshot taken on construction: build a new
/// one after the program changes.
class CListingTable {
public:
    /// Report variants, one per processor screen.
    enum Variant { Report2x4 = 0, Report2x6 = 1, Report3x6 = 2, Report4x8 = 3 };
    enum class Align { Left, Centre, Right };

    struct Column {
        std::string title;
        int width = 0; // list units; the printout scales the widths to the paper
        Align align = Align::Left;
    };

    /// The label column is wide enough for "XSLope_HPF" and "EQ1 Slope/BW"; a channel
    /// column for "1:maximum", "100.0064ms" and an eight-character name.
    static constexpr int kLabelWidth = 100;
    static constexpr int kChannelWidth = 80;
    /// Rows of the 2x4, 2x6 and 3x6 listings.
    static constexpr int kShortRowCount = 41;
    /// U+FF1A FULLWIDTH COLON, as the unit's screens print it after "Driver Type".
    static constexpr const char *kFullWidthColon = "\xEF\xBC\x9A";

    /// variant: 0..3 (throws std::invalid_argument otherwise). layoutCode picks the
    /// channels of the 4x8 listing (0x24, 0x26, 0x48; any other code lists all twelve
    /// channels like 0x48); the shorter listings have fixed channels and ignore it.
    CListingTable(const CAudio_Data &program, int variant, int layoutCode);

    int variant() const { return m_variant; }
    /// The layout the 4x8 listing was built for, after the fallback above.
    int layoutCode() const { return m_layoutCode; }

    /// Two lines joined by "\r\n": the model line and "Program Name:" with the name.
    const std::string &header() const { return m_header; }
    const std::vector<Column> &columns() const { return m_columns; }
    /// Every row has columnCount() cells; cell 0 is the label.
    const std::vector<std::vector<std::string>> &rows() const { return m_rows; }

    int columnCount() const { return static_cast<int>(m_columns.size()); }
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    /// Throws std::out_of_range outside the table.
    const std::string &cell(int row, int column) const { return m_rows.at(row).at(column); }
    const std::string &label(int row) const { return cell(row, 0); }

    /// The 4x8 listing's labels: 73 with layout 0x48, 71 without the rows "Src CHC" and
    /// "Src CHD". The listing then adds one unlabelled, empty row so it keeps 72 rows.
    static std::vector<std::string> fullRowLabels(int layoutCode);
    /// The 41 labels of the shorter listings.
    static std::vector<std::string> shortRowLabels();

private:
    void buildColumns();
    void buildHeader(const CAudio_Data &program);
    void buildRows(const CAudio_Data &program);

    int m_variant;
    int m_layoutCode;
    std::string m_header;
    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    /// Which channel each column after the label shows.
    struct Channel {
        bool isInput;
        int index;
    };
    std::vector<Channel> m_channels;
};
