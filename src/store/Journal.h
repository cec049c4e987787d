#pragma once
// The rollback journal of an operation that changes several data files: before the first change it
// holds the bytes of every file the operation may write, and it is removed when the operation is
// complete. A journal found later belongs to an interrupted operation; the holder of the folder's
// lock puts its files back before anything else. Qt-free; never shows a message.
#include <string>
#include <vector>

class Files;

// The journal's bare file name in the data folder.
constexpr const char* kJournalName = "ombry.journal";

// What putting a folder right found and did.
struct Recovery
{
    bool restored = false;          // an interrupted operation was undone
    std::vector<std::string> files; // the files it put back
    int tempsRemoved = 0;           // left-over temporary files of the program's own pattern
    bool failed = false;            // a file could not be put back: the journal stays for next time
    bool anything() const { return restored || tempsRemoved > 0 || failed; }
    // The files put back, for a message: "cong.dat, speaker.dat".
    std::string fileList() const;
};

// True when an interrupted operation left a journal or temporary files in the folder.
bool needsRecovery(Files& files);

// Puts the folder back as it was before an interrupted operation and removes left-over temporary
// files of the program's own pattern. Only the holder of the folder's lock may call it.
Recovery recoverFolder(Files& files);

class RollbackJournal
{
  public:
    explicit RollbackJournal(Files& files) : m_files(files) {}

    // Writes and syncs the journal holding the present bytes (or absence) of `names`; false when it
    // could not be written, and then nothing has changed.
    bool begin(const std::vector<std::string>& names);
    // The operation is complete: the journal goes.
    bool commit();
    // Puts every file back as the journal holds it and removes the journal; false when a file could
    // not be put back (the journal then stays for the next start).
    bool rollback();
    bool active() const { return m_active; }

  private:
    Files& m_files;
    bool m_active = false;
};
