#pragma once

#include <QMdiSubWindow>
#include <QString>

#include <functional>
#include <memory>

class CCorvaneDoc;
class CProcessorView;

/// One open processor screen: a borderless child window, always maximised in the main
/// window, holding the screen's document and its view. The view goes before the document.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    /// Makes the screen's view on its document, as a child of `parent`.
    using ViewFactory = std::function<CProcessorView *(CCorvaneDoc *document, QWidget *parent)>;

    CChildFrame(std::unique_ptr<CCorvaneDoc> document, const ViewFactory &makeView, QWidget *parent = nullptr);
    ~CChildFrame() override;

    CCorvaneDoc *document() const { return m_document.get(); }
    QWidget *view() const { return widget(); }
    /// The processor view the frame holds.
    CProcessorView *screen() const { return m_screen; }

    /// The preset file the screen was last loaded from or saved to; empty for a new program.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    /// Asked before the frame closes by its close box; false keeps it open.
    void setCloseGuard(std::function<bool()> guard) { m_closeGuard = std::move(guard); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<CCorvaneDoc> m_document;
    CProcessorView *m_screen = nullptr;
    QString m_filePath;
    std::function<bool()> m_closeGuard;
};
