/*
 * Keeps a label's text in step with one link session. showOpened records the session and notice
 * state, refresh rebuilds the two-line text from the session's counts, and showClosed or
 * showFailed drop the session so that later refreshes leave their text alone. Every text goes
 * through write, which also copies it to the tooltip.
 */
#include "views/LinkStatus.h"

#include "link/LinkSession.h"

#include <QStringList>

CLinkStatus::CLinkStatus(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    write(QString::fromLatin1(kNotLinked));
}

void CLinkStatus::showOpened(const CLinkSession &session)
{
    m_session = &session;
    m_notice.clear();
    refresh();
}

void CLinkStatus::refresh()
{
    // After a close, a failure or a link that is no longer open, the text last written stays,
    // including a failure reason.
    if (!m_session || !m_session->isOpen())
        return;
    const std::string &who = m_session->linkDescription();
    QString first = QStringLiteral("Linked to %1").arg(who.empty() ? QStringLiteral("the unit") : QString::fromStdString(who));
    if (m_model)
        first += QStringLiteral(", ") + m_model();
    QString counts = QStringLiteral("Re-sent %1, garbled %2, late %3")
                         .arg(m_session->resentThisLink())
                         .arg(m_session->garbledThisLink())
                         .arg(m_session->strayThisLink());
    if (!m_notice.isEmpty())
        counts += QStringLiteral(". ") + m_notice;
    write(first + QLatin1Char('\n') + counts);
}

void CLinkStatus::showClosed()
{
    m_session = nullptr;
    m_notice.clear();
    write(QString::fromLatin1(kNotLinked));
}

void CLinkStatus::showFailed(const QString &message, bool lost)
{
    m_session = nullptr;
    m_notice.clear();
    // The system's text is the first line; the cause follows it.
    const QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // "Cannot open\nAccess denied" gives "Access denied" (untrimmed); one line " Timeout " gives
    // "Timeout"; an empty message gives "".
    const QString cause = lines.size() > 1 ? lines.at(1) : lines.value(0).trimmed();
    write((lost ? QStringLiteral("Link lost: ") : QStringLiteral("Not linked: ")) + cause);
}

void CLinkStatus::showNotice(const QString &text)
{
    m_notice = text;
    refresh();
}

void CLinkStatus::write(const QString &text)
{
    // Equal text is skipped, so frequent refreshes with unmoved counts do not reset the label or
    // its tooltip.
    if (text == this->text())
        return;
    setText(text);
    setToolTip(text);
}
