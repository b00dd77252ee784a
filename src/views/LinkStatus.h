#pragma once

#include <QLabel>
#include <QString>

#include <functional>

class CLinkSession;

/// The status line of a processor screen: while linked, what the screen is linked to (the
/// port and unit id, or the address) and as which model, with a running count of the
/// frames re-sent, the garbled replies and the late answers of this link, and what the link
/// has had to say (a fast transfer that fell back); once a link fails or is lost, why.
/// The whole text is also the line's tooltip, since a long reason is cut at the line's end.
class CLinkStatus : public QLabel {
    Q_OBJECT
public:
    static constexpr const char *kNotLinked = "Not linked";

    explicit CLinkStatus(QWidget *parent = nullptr);

    /// The model shown ("4x8"); asked each time the line is written.
    void setModelText(std::function<QString()> model) { m_model = std::move(model); }

    /// A link opened on `session`, which must stay alive while it is shown.
    void showOpened(const CLinkSession &session);
    /// The counts may have moved; rewrites the line when they did.
    void refresh();
    /// The link was closed on purpose.
    void showClosed();
    /// The link could not be opened (`lost` false) or was lost (`lost` true): `message` is
    /// the system's text, its second line the cause.
    void showFailed(const QString &message, bool lost);
    /// Something the link said that needs no answer; kept until the link closes.
    void showNotice(const QString &text);

private:
    void write(const QString &text);

    const CLinkSession *m_session = nullptr;
    std::function<QString()> m_model;
    QString m_notice;
};
