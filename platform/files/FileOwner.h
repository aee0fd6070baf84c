#pragma once
// Whose a file is, which decides what the user is told to do when it is
// refused.

namespace platform {

enum class FileOwner {
    // A file the user names and places (a document opened or saved, and what
    // the suite writes for the user): a refusal of it may advise another name
    // or disk.
    User,
    // A file the program keeps for itself in a place of its own (its settings,
    // its error log): a refusal of it can only be mended where it is, made
    // writable or given room.
    Program,
};

} // namespace platform
