#pragma once
// The list-with-an-edit dialogs (circuits, volunteers, talk categories): a list, an edit shown
// only while an entry is edited, an add button, and OK / close at the bottom right.
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class SelectionList;

struct ListEditLook
{
    const char* listId;
    const char* editId;
    const char* addId;
    int listWidth, listHeight; // the list's least size
    int editChars;             // the most characters the edit takes
    QString addCaption;
    QString closeCaption;
};

// The controls, made inside `dialog` and laid out; close rejects the dialog, OK is its default.
struct ListEditPanel
{
    ListEditPanel(QDialog& dialog, const ListEditLook& look);

    // The edit (with `text`) and OK come up in place of the add button; the edit takes the focus.
    void startEditing(const QString& text) const;
    // The edit goes, emptied, and the add button comes back; OK stays only when `keepOk`.
    void stopEditing(bool keepOk) const;

    SelectionList* list;
    QLineEdit* edit;
    QPushButton* add;
    QPushButton* ok;
    QPushButton* close;
};
