/*
 * Builds the controls of a list dialog and switches them between browsing and editing. Each
 * control has the dialog as parent, which deletes it, so the panel's pointers are good only while
 * the dialog lives. The constructor hides nothing and connects only the close button; the first
 * startEditing or stopEditing call settles which controls show.
 */
#include "ui/widgets/ListEditPanel.h"

#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/SelectionList.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListEditPanel::ListEditPanel(QDialog& dialog, const ListEditLook& look)
    : list(new SelectionList(&dialog)), edit(new QLineEdit(&dialog)),
      add(new QPushButton(look.addCaption, &dialog)),
      ok(new QPushButton(toQt(LoadString(str::kOk)), &dialog)),
      close(new QPushButton(look.closeCaption, &dialog))
{
    list->setObjectName(look.listId);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(look.listWidth, look.listHeight);
    edit->setObjectName(look.editId);
    limitEdit(edit, look.editChars);
    add->setObjectName(look.addId);
    ok->setObjectName(ctl::kOk);
    ok->setDefault(true);
    close->setObjectName(ctl::kCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(edit);
    layout->addLayout(buttons);

    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
}

void ListEditPanel::startEditing(const QString& text) const
{
    edit->setText(text);
    edit->show();
    add->hide();
    ok->show();
    // Comes last because hiding the add button while it has the focus makes Qt pass the focus on;
    // this call then settles it in the edit.
    edit->setFocus();
}

void ListEditPanel::stopEditing(bool keepOk) const
{
    edit->clear();
    edit->hide();
    add->show();
    ok->setVisible(keepOk);
}
