#include "editors/EqHost.h"

namespace {

using S = CLinkScreen;

// The 4x8 input window is as wide as eight bands; the output windows show six bands and
// leave the panel's last two columns outside.
constexpr CEqHost kHosts[] = {
    {S::Mdl4x8, true, 683, 115, "CH", 1, 20, 450, false, 1058},
    {S::Mdl4x8, false, 451, 114, "CH", 2, 100, 450, true, 808},
    {S::Mdl2x4, true, 455, 119, "CH_", 1, 200, 450, false, 0},
    {S::Mdl2x6, true, 455, 119, "CH_", 1, 200, 450, false, 0},
    {S::Mdl2x4, false, 407, 112, "CH_", 2, 200, 450, false, 808},
    {S::Mdl2x6, false, 459, 112, "CH_", 2, 200, 450, false, 808},
    {S::Mdl3x6, false, 459, 112, "CH_", 2, 200, 450, false, 808},
    {S::Mdl3x6, true, 407, 111, "CH_", 1, 200, 450, false, 808},
};

} // namespace

const CEqHost *CEqHost::of(CLinkScreen::Kind screen, bool isInput)
{
    for (const CEqHost &host : kHosts)
        if (host.screen == screen && host.isInput == isInput)
            return &host;
    return nullptr;
}

QString CEqHost::tabCaption(int channel) const
{
    const QString name = isInput ? QString(QChar('A' + channel)) : QString::number(channel + 1);
    return QString::fromLatin1(tabPrefix) + name;
}
