#pragma once
// Helpers of the brother dialog tests: brothers with every field, the stored records and the
// controls of a dialog by control id.
#include "platform/qt/QtText.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"
#include "support/UiSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include <string>
#include <vector>

struct BrotherData
{
    std::string first = {}, surname = {};
    int cong = 0;
    std::uint8_t status = 0;
    std::uint8_t roles = 0;
    std::vector<int> talks = {};
    std::string phone = {}, phone2 = {}, email = {}, remarks = {};
};

// UTF-8 text of the test source as the program keeps it.
inline std::string cp(const std::string& utf8)
{
    return fromQt(QString::fromStdString(utf8));
}

inline int addCong(UiDoc& u, const std::string& utf8Name)
{
    return u.addCong(cp(utf8Name));
}

// Adds the brother through the document and returns his id; the texts are UTF-8.
inline int addBrother(UiDoc& u, const BrotherData& s)
{
    BrotherRecord r = zeroRecord<BrotherRecord>();
    BrotherExtRecord x = zeroRecord<BrotherExtRecord>();
    setText(r.first, cp(s.first));
    setText(r.surname, cp(s.surname));
    setText(r.phone, cp(s.phone));
    r.congregation = static_cast<std::uint16_t>(s.cong);
    r.status = s.status;
    r.roles = s.roles;
    for (const int t : s.talks)
        setTalkBit(r.talks, t, true);
    setText(x.phone2, cp(s.phone2));
    setText(x.email, cp(s.email));
    setText(x.remarks, cp(s.remarks));
    return u.doc->AddBrother(r, x).value_or(0);
}

// The record in slot `id` of speaker.dat (the id of a brother is his slot).
inline BrotherRecord storedBrother(const UiDoc& u, int id)
{
    return recordAt<BrotherRecord>(u.files.get("speaker.dat"), std::size_t(id) * 256);
}

inline BrotherExtRecord storedExt(const UiDoc& u, int number)
{
    return number > 0 ? recordAt<BrotherExtRecord>(u.files.get("xtend.dat"), std::size_t(number - 1) * 128)
                      : zeroRecord<BrotherExtRecord>();
}

// The number of records of xtend.dat that belong to brother `id`.
inline int extRecordsOf(const UiDoc& u, int id)
{
    const std::string data = u.files.get("xtend.dat");
    int n = 0;
    for (std::size_t at = 0; at + 128 <= data.size(); at += 128)
        n += recordAt<BrotherExtRecord>(data, at).owner == id ? 1 : 0;
    return n;
}

// His table position, -1 when he is not there.
inline int indexOf(const UiDoc& u, int id)
{
    return u.doc->FindBrother(id).value_or(-1);
}

inline QLineEdit* editOf(QWidget& w, const char* id,
                         std::source_location at = std::source_location::current())
{
    return child<QLineEdit>(w, id, at);
}

inline QPushButton* buttonOf(QWidget& w, const char* id,
                             std::source_location at = std::source_location::current())
{
    return child<QPushButton>(w, id, at);
}

inline QStringList linesOf(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Windows-1252 bytes as Qt text, for comparisons with what a control shows.
inline QString q(const std::string& cp1252)
{
    return toQt(cp1252);
}
