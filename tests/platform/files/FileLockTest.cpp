#include "platform/files/FileLock.h"

#include "ProcessesAtOnce.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <sys/mman.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

// What the processes of a test tell each other, in memory they share.
struct Shared {
    std::atomic<bool> holding{false};     // the writer holds the lock
    std::atomic<bool> aboutToWait{false}; // the waiter is about to wait for it
    std::atomic<bool> waiterHeld{false};  // the waiter had it
    std::atomic<int> writerTakes{0};      // how often the writer took it
    std::atomic<int> takesBeforeWaiter{0};
};

// Memory that stays shared with the processes forked after it is made.
class SharedMemory {
public:
    SharedMemory() : memory_(::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
    {
        if (memory_ != MAP_FAILED)
            shared_ = new (memory_) Shared;
    }
    ~SharedMemory()
    {
        if (shared_)
            ::munmap(memory_, sizeof(Shared));
    }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    Shared* get() const { return shared_; }

private:
    void* memory_;
    Shared* shared_ = nullptr;
};

// Waits until the flag is set; false when it was not within a minute.
bool waitUntil(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    return flag;
}

} // namespace

TEST(FileLock, AWriterThatKeepsComingBackCannotStarveOneAlreadyWaiting)
{
    // One process changes the file again and again, asking for the lock again
    // as soon as it gave it back; another comes to wait while it holds it.
    // The waiter's turn keeps the writer out when it comes back: the waiter
    // has the lock before the writer's next change, or, on a machine so busy
    // that the waiter took long to start waiting, the one after. Were the
    // lock raced for, the writer would mostly take it back within
    // microseconds, before the waiter's next try; a few meetings make sure.
    constexpr int kMeetings = 5;
    QTemporaryDir folder;
    const QString file = folder.filePath("store.ini");
    for (int meeting = 1; meeting <= kMeetings; ++meeting) {
        SCOPED_TRACE(meeting);
        const SharedMemory memory;
        Shared* shared = memory.get();
        ASSERT_NE(shared, nullptr);
        ASSERT_TRUE(testsupport::runInProcessesAtOnce(2, [&](int child) {
            if (child == 0) {
                while (!shared->waiterHeld && shared->writerTakes < 100) {
                    const platform::FileLock lock(file, 30s);
                    if (!lock.held())
                        throw std::runtime_error("the writer was kept out");
                    if (++shared->writerTakes == 1) {
                        shared->holding = true;
                        if (!waitUntil(shared->aboutToWait))
                            throw std::runtime_error("the waiter never came");
                        std::this_thread::sleep_for(300ms); // the waiter starts waiting meanwhile
                    } else {
                        std::this_thread::sleep_for(50ms); // the change
                    }
                }
                return;
            }
            if (!waitUntil(shared->holding))
                throw std::runtime_error("the writer never held the lock");
            shared->aboutToWait = true;
            const platform::FileLock lock(file, 30s);
            shared->takesBeforeWaiter = shared->writerTakes.load();
            shared->waiterHeld = true;
            if (!lock.held())
                throw std::runtime_error("the waiter was kept out");
        }));
        EXPECT_TRUE(shared->waiterHeld);
        EXPECT_LE(shared->takesBeforeWaiter, 2) << "the writer took the lock back before the one waiting for it";
    }
}

TEST(FileLock, AWaitBehindAnotherWaiterEndsAtItsOwnDeadline)
{
    // One program got stuck holding the file, another waits for it and holds
    // the folder's turn meanwhile. A change asked for with a short deadline
    // waits for the turn only until that deadline: a start that writes its
    // settings behind them takes a few seconds, not one end's patience (10 s)
    // for every write.
    QTemporaryDir folder;
    const QString file = folder.filePath("store.ini");
    const testsupport::LockHeldElsewhere stuck(file);
    ASSERT_TRUE(stuck.held());
    const testsupport::LockAwaitedElsewhere waiter(file);
    ASSERT_TRUE(waiter.waiting());
    QElapsedTimer waited;
    waited.start();
    const platform::FileLock lock(file, QDeadlineTimer(300ms));
    EXPECT_FALSE(lock.held());
    EXPECT_LT(waited.elapsed(), 5000) << "waited for the turn past the deadline it was given";
}
