#pragma once

class QKeyEvent;
class QWidget;

/// The keys that close a dialog - Return, Enter and Escape - kept from closing the editors and
/// dialogs whose operators type values: the focused entry has taken the key already.
class CDialogKeys {
public:
    enum Focus { KeepFocus, FocusDialog };

    /// True, with the event accepted, for a closing key; `focus` FocusDialog moves the focus to
    /// the dialog itself (out of a name box). False for any other key.
    static bool keepOpen(QWidget *dialog, QKeyEvent *event, Focus focus);
};
