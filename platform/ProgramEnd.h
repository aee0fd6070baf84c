#pragma once
// The program's end by a signal (a logout's or shutdown's SIGTERM, SIGHUP,
// SIGINT: platform/EndSignals.h) runs where the signal is taken, from an event
// loop, and the process exits there: nothing the signal interrupted runs
// again. No dialog returns to its caller, no widget of Qt's own goes on with
// what it was about (a file dialog's Delete after its question, a rename
// editor committing as its dialog closes), no window closes and no destructor
// runs, since any of them could still write a user's file.
//
// The one thing the end waits for is files being put in place: the span of a
// FileReplacement's commit, which keeps the old files aside, writes its
// journal, renames and syncs, or puts the old files back. It completes first,
// so that the files end wholly old or wholly new. That span lets no events
// in, so the end can only meet one on the call stack below an event loop that
// something inside it ran; it then comes once the outermost such span is
// done. Nothing else holds the end: not a box, a dialog or anyone's answer,
// and not a replacement that merely lives, staged and not committed (a save
// that shows a box before it commits).
//
// Such a replacement has written its new contents to temporary files beside
// the user's files. They are noted here as they are written and forgotten once
// renamed over their targets, removed, or left to the replacement's journal
// (ReplacementJournal.h) for the next recovery; the end removes those still
// noted before it runs, without calling on the replacement it interrupted.

#include <QString>

#include <functional>

namespace platform {

// Runs `end`, which never returns, at once; or, while files are being put in
// place, keeps it for the moment the outermost span is done. Either way the
// temporary files still noted are removed first. Only the first end is kept.
void endOnceNoReplacementIsUnderWay(std::function<void()> end);

// Held by a replacement of files while it puts them in place
// (FileReplacement::commit).
class ReplacementUnderWay {
public:
    ReplacementUnderWay();
    // The last one to go runs the end that came meanwhile.
    ~ReplacementUnderWay();
    ReplacementUnderWay(const ReplacementUnderWay&) = delete;
    ReplacementUnderWay& operator=(const ReplacementUnderWay&) = delete;
};

// A temporary file a replacement wrote beside its target, from the moment it
// is written until it is put in place, removed or left to a journal: an end
// that comes meanwhile removes it.
void noteStagedFile(const QString& path);
void forgetStagedFile(const QString& path);

} // namespace platform
