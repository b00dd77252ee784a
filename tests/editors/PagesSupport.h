#pragma once

// What the page tests share: a 4x8 screen (or another row's) with its document, a page made
// by kind and shown, and typing into an entry as an operator does.

#include "controls/NumEdit.h"
#include "editors/EditorPages.h"
#include "editors/EditorPage.h"
#include "views/CorvaneDoc.h"
#include "views/MdlDView.h"

#include <QtTest>

#include <memory>

struct PageScreen {
    CCorvaneDoc doc;
    std::unique_ptr<CProcessorView> view;

    PageScreen() : view(std::make_unique<CMdlDView>(&doc)) {}
    explicit PageScreen(CLinkScreen::Kind kind) : view(std::make_unique<CProcessorView>(CScreenRow::of(kind), &doc)) {}

    CAudio_Data &program() { return doc.program(); }
    CEditService &edits() { return doc.edits(); }

    /// A page of the kind as a host makes it, shown for the channel.
    template <class Page>
    std::unique_ptr<Page> page(CEditorPages::Kind kind, bool isInput, int channel)
    {
        std::unique_ptr<Page> made(qobject_cast<Page *>(CEditorPages::make(kind, *view, nullptr)));
        if (made) {
            made->showChannel(isInput, channel);
            made->show();
        }
        return made;
    }
};

/// Types the text over what the box shows and presses Return, as an operator does.
inline void typeInto(CNumEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
