// Holds the lock of a data folder until it is killed: the other process of the lock tests.
// Prints "ready" once it holds the lock; exits 1 when it cannot take it.
#include "platform/FolderLock.h"

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: lock_holder FOLDER\n";
        return 2;
    }
    FolderLock lock(argv[1]);
    if (lock.take() != FolderLock::Result::Taken) {
        std::cerr << "lock_holder: the lock is not free: " << lock.reason() << "\n";
        return 1;
    }
    std::cout << "ready" << std::endl;
    for (;;)
        ::pause();
}
