// The link commands with --model against corvane-unit of that model: each smaller model's
// connect flow, channel counts and pacing pull its program, store one into a slot and read
// it back.
#include "CliRunner.h"
#include "ShapedPrograms.h"
#include "UnitProcess.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct Model {
    const char *name;
    const char *preset, *data;
    int inputs, outputs;
};

void PrintTo(const Model &model, std::ostream *out) { *out << model.name; }

class CliModel : public ::testing::TestWithParam<Model> {};

} // namespace

TEST_P(CliModel, PullStoreIntoASlotAndReadItBack)
{
    const Model m = GetParam();
    const QString model = QString::fromLatin1(m.name);
    CUnitProcess unit({QStringLiteral("--no-pace"), QStringLiteral("--model"), model});
    ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
    EXPECT_TRUE(unit.banner().contains(QStringLiteral("(%1)").arg(model))) << unit.banner().toStdString();
    CCliRunner cli;
    const QStringList target{QStringLiteral("--port"), unit.ptyPath(), QStringLiteral("--model"), model};

    // The model's own connect flow at its own pace: the unit's running program arrives.
    const QString pulled = QStringLiteral("live") + QString::fromLatin1(m.preset);
    CCliRun run = cli.run(QStringList{"pull", "-o", pulled} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto live = std::make_unique<CAudio_Data>();
    ASSERT_TRUE(CPresetFile::load(cli.path(pulled).toStdString(), *live).ok());
    EXPECT_EQ(live->name, "NewProgr"); // the unit's name reply carries the first 8 characters
    EXPECT_EQ(live->output(m.outputs - 1).name, "Box_" + std::to_string(m.outputs));

    // A shaped program into slot 4: its name is listed there.
    auto shaped = std::make_unique<CAudio_Data>();
    ShapedPrograms::shape(*shaped, 12);
    const QString file = QStringLiteral("shaped") + QString::fromLatin1(m.preset);
    ASSERT_TRUE(CPresetFile::save(cli.path(file).toStdString(), *shaped).ok());
    run = cli.run(QStringList{"push", file, "--slot", "4", "--fast"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = cli.run(QStringList{"pull", "--names", "--fast"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.lines().size(), 5u);
    EXPECT_EQ(run.lines()[4], "4\t" + shaped->name);

    // Read back with the model's data file: every channel the model has is as stored.
    const QString data = QStringLiteral("unit") + QString::fromLatin1(m.data);
    run = cli.run(QStringList{"pull-all", "-o", data, "--fast"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto store = std::make_unique<CDeviceStore>();
    ASSERT_TRUE(CDataFile::load(cli.path(data).toStdString(), *store).ok());
    auto back = std::make_unique<CAudio_Data>();
    back->loadFromDevice(store->slot(4));
    for (int i = 0; i < m.inputs; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        EXPECT_EQ(back->input(i).name, shaped->input(i).name);
        EXPECT_EQ(back->input(i).gain, shaped->input(i).gain);
        EXPECT_EQ(back->input(i).delay, shaped->input(i).delay);
        EXPECT_EQ(back->input(i).polarity, shaped->input(i).polarity);
    }
    for (int o = 0; o < m.outputs; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        EXPECT_EQ(back->output(o).name, shaped->output(o).name);
        EXPECT_EQ(back->output(o).gain, shaped->output(o).gain);
        EXPECT_EQ(back->output(o).sourceMask, shaped->output(o).sourceMask);
    }
    // a channel the model lacks is not sent: the slot keeps what it had
    EXPECT_NE(back->output(7).name, shaped->output(7).name);
}

INSTANTIATE_TEST_SUITE_P(Models, CliModel,
                         ::testing::Values(Model{"2x4", ".dia24", ".dat24", 2, 4}, Model{"2x6", ".dia26", ".dat26", 2, 6},
                                           Model{"3x6", ".dia36", ".dat36", 3, 6}),
                         [](const ::testing::TestParamInfo<Model> &info) {
                             return std::string("M") + info.param.name;
                         });

TEST(CliModelUsage, ModelsAreCheckedBeforeAnythingOpens)
{
    CCliRunner cli;
    struct Case {
        QStringList args;
        const char *message;
    };
    const Case cases[] = {
        {{"pull", "--names", "--port", "/dev/null", "--model", "5x5"}, "--model: '5x5' is not a model"},
        // the smaller units have no network port
        {{"pull", "--names", "--host", "127.0.0.1", "--model", "2x6"}, "serial port only"},
        {{"levels", "--host", "127.0.0.1:1", "--model", "3x6"}, "serial port only"},
    };
    for (const Case &c : cases) {
        const CCliRun run = cli.run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
