#pragma once
// What saving a brother or congregation form did, for the form to show. Qt-free.

struct FormSave
{
    enum Status
    {
        Stored,      // written; `id` is the entry now holding the form's data
        Declined,    // the name is there and the user chose not to replace that entry
        NameMissing, // nothing written
        NameTaken,   // another entry has the name (the document has said so)
        Failed,      // a write was refused (the document has said so)
    } status = Failed;
    int id = 0;
};
