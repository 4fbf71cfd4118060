// Process creation with posix_spawn (no shell in between) and process handles whose children are reaped
// by a waiting thread each, so no zombie outlives its process whether or not anyone waits for it.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "platform/win/kernel/kernel_paths.h"
#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"
#include "platform/win/testing.h"

// CreateProcess splits the command line, resolves the program, spawns it and gives the caller two
// handles, one for the process and one for its thread. Both handles and the reaper thread share
// one ProcessState, which the reaper fills in when the child ends and which GetExitCodeProcess and
// WaitForSingleObject read. A global table records the live handles, so a handle is looked up
// there before it is dereferenced. The table's mutex guards the handles and the observer, while
// each state's own mutex guards its result. Closing a handle neither stops the child nor disturbs
// the reaper or a wait in progress.
extern char** environ;

namespace {

// The pid is written before the state is shared with the reaper and the handles, so it is read
// without the lock. `done` and `exitCode` change together under the mutex.
struct ProcessState {
  pid_t pid = 0;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  DWORD exitCode = STILL_ACTIVE;
};

// What a HANDLE points to. The process and thread handles are separate objects, so each has to be
// closed on its own.
struct ProcessObject {
  std::shared_ptr<ProcessState> state;
  bool isThread;
};

struct ProcessTable {
  std::mutex mutex;
  std::unordered_set<ProcessObject*> objects;
  std::function<void(std::string_view)> observer;
};

ProcessTable& Table() {
  static ProcessTable table;
  return table;
}

// Returns null for a handle that is not in the table, and for a thread handle unless
// threadAllowed. The caller gets its own reference to the state, so another thread may close the
// handle while the caller is still waiting on it.
std::shared_ptr<ProcessState> Lookup(HANDLE handle, bool threadAllowed) {
  ProcessTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The pointer serves only as a search key here; it is dereferenced once the table has confirmed
  // it.
  auto it = table.objects.find(static_cast<ProcessObject*>(handle));
  if (it == table.objects.end() || ((*it)->isThread && !threadAllowed)) return nullptr;
  return (*it)->state;
}

// The object belongs to the table's user from here on and is freed by CloseProcessObject.
HANDLE NewHandle(std::shared_ptr<ProcessState> state, bool isThread) {
  auto* object = new ProcessObject{std::move(state), isThread};
  ProcessTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.objects.insert(object);
  return object;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Takes the error number that posix_spawn returns. Codes not listed are reported as
// ERROR_ACCESS_DENIED.
DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return ERROR_FILE_NOT_FOUND;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The program as an absolute path, so that a changed working folder for the child does not move it.
DWORD FindProgram(const std::string& name, std::string& path) {
  if (name.empty()) return ERROR_FILE_NOT_FOUND;
  std::vector<std::string> candidates;
  // A name with a separator skips the PATH search and has a single candidate.
  if (name.find_first_of("/\\") != std::string::npos) {
    candidates.push_back(platform::win::NativePath(name.c_str()));
  } else {
    const char* search = std::getenv("PATH");
    std::string folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // `<=` lets a trailing colon yield one last empty folder, and an empty folder means the
    // current one: "/a::/b" searches /a, then ".", then /b.
    while (start <= folders.size()) {
      std::size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      std::string folder = folders.substr(start, end - start);
      candidates.push_back((folder.empty() ? std::string(".") : folder) + '/' + name);
      start = end + 1;
    }
  }
  DWORD error = ERROR_FILE_NOT_FOUND;
  for (std::string& candidate : candidates) {
    struct stat info;
    if (stat(candidate.c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode) || access(candidate.c_str(), X_OK) != 0) {
      // The search goes on after an unusable match, as a shell's does. The error is kept, so a
      // file found but not executable gives ERROR_ACCESS_DENIED even when later folders have
      // nothing.
      error = ERROR_ACCESS_DENIED;
      continue;
    }
    if (candidate.front() != '/') {
      char* here = getcwd(nullptr, 0);
      if (here == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
      candidate = std::string(here) + '/' + candidate;
      std::free(here);
    }
    path = std::move(candidate);
    return ERROR_SUCCESS;
  }
  return error;
}

// The result points into `strings`, which must outlive it and stay unmodified until the spawn is
// done. The closing null is the end marker that argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::vector<std::string> EnvironmentBlock(LPVOID environment) {
  std::vector<std::string> variables;
  // Each step skips one string and its terminator: in "A=1\0BC=2\0\0" the entries start at offsets
  // 0 and 4, and the empty string at 9 ends the walk.
  for (const char* entry = static_cast<const char*>(environment); *entry != '\0';
       entry += variables.back().size() + 1) {
    variables.emplace_back(entry);
  }
  return variables;
}

// Spawns with default signal handling and an empty signal mask, whatever the calling thread had.
int Spawn(const std::string& program, std::vector<std::string>& arguments, LPVOID environment, const char* folder,
          pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  // The folder change happens in the child before the program is loaded, which is why FindProgram
  // must supply an absolute path.
  if (folder != nullptr) posix_spawn_file_actions_addchdir_np(&actions, folder);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::vector<std::string> variables;
  // A non-null block replaces the caller's environment entirely; a block that is empty from the
  // start gives the child no variables.
  if (environment != nullptr) variables = EnvironmentBlock(environment);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(variables);
  int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(),
                          environment != nullptr ? envp.data() : environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// Runs on its own detached thread and holds a reference to the state, so the state survives even
// if both handles are closed first.
void Reap(std::shared_ptr<ProcessState> state) {
  int status = 0;
  pid_t reaped;
  do {
    // A signal can interrupt the wait without the child having ended, so EINTR means wait again.
    reaped = waitpid(state->pid, &status, 0);
  } while (reaped < 0 && errno == EINTR);
  // Stands when waitpid fails and no status is available. Otherwise exit(3) gives 3, and death by
  // signal 9 gives 128 + 9 = 137.
  DWORD code = 1;
  if (reaped == state->pid && WIFEXITED(status)) code = static_cast<DWORD>(WEXITSTATUS(status));
  if (reaped == state->pid && WIFSIGNALED(status)) code = 128 + static_cast<DWORD>(WTERMSIG(status));
  std::lock_guard lock(state->mutex);
  state->exitCode = code;
  state->done = true;
  state->ended.notify_all();
}

}  // namespace

BOOL CreateProcess(LPCSTR applicationName, LPSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                   LPVOID environment, LPCSTR currentDirectory, LPSTARTUPINFO startupInfo,
                   LPPROCESS_INFORMATION processInformation) {
  std::function<void(std::string_view)> observer;
  {
    ProcessTable& table = Table();
    std::lock_guard lock(table.mutex);
    // The observer is copied and then called without the lock, so it may itself call functions
    // that take the table's mutex, such as SetCommandLineObserver.
    observer = table.observer;
  }
  // Comes before the argument checks, so the observer also sees calls that go on to fail.
  if (observer) observer(commandLine != nullptr ? commandLine : "");
  if ((applicationName == nullptr && commandLine == nullptr) || startupInfo == nullptr ||
      startupInfo->cb < sizeof(DWORD) || processInformation == nullptr) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  std::vector<std::string> arguments = platform::win::SplitCommandLine(commandLine != nullptr ? commandLine : "");
  // An application name selects the file to run, but argv[0] remains the command line's first
  // token. Without a command line the application name fills both roles.
  std::string name = applicationName != nullptr ? applicationName : arguments.empty() ? "" : arguments.front();
  if (arguments.empty()) arguments.push_back(name);
  std::string program;
  if (DWORD error = FindProgram(name, program); error != ERROR_SUCCESS) return Fail(error);
  std::string folder;
  if (currentDirectory != nullptr) {
    folder = platform::win::NativePath(currentDirectory);
    // Checked ahead of the spawn, because a failed folder change there would surface as an errno
    // that ErrorFromErrno cannot tell from a missing program.
    if (!IsDirectory(folder)) return Fail(ERROR_DIRECTORY);
  }
  auto state = std::make_shared<ProcessState>();
  if (int error =
          Spawn(program, arguments, environment, currentDirectory != nullptr ? folder.c_str() : nullptr, state->pid);
      error != 0) {
    return Fail(ErrorFromErrno(error));
  }
  // Started only after a successful spawn, when the pid is set and there is a child to wait for.
  std::thread(Reap, state).detach();
  processInformation->hProcess = NewHandle(state, false);
  processInformation->hThread = NewHandle(state, true);
  // Both ids are the child's pid.
  processInformation->dwProcessId = static_cast<DWORD>(state->pid);
  processInformation->dwThreadId = static_cast<DWORD>(state->pid);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// Does not wait: a running child gives STILL_ACTIVE, the state's initial value. That is 259, which
// no ended child can produce, since an exit status is at most 255.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  std::shared_ptr<ProcessState> state = Lookup(process, false);
  if (state == nullptr) return Fail(ERROR_INVALID_HANDLE);
  if (exitCode == nullptr) return Fail(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(state->mutex);
  *exitCode = state->exitCode;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<ProcessState> state = Lookup(handle, true);
  if (state == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  std::unique_lock lock(state->mutex);
  if (milliseconds == INFINITE) {
    // The predicate covers a child that ended before the wait began, whose notification has
    // already passed, as well as spurious wake-ups. INFINITE needs this branch because as a number
    // of milliseconds it would run out after about 49 days.
    state->ended.wait(lock, [&] { return state->done; });
    return WAIT_OBJECT_0;
  }
  // With 0 milliseconds this is a poll that returns the present state at once.
  bool done = state->ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return state->done; });
  return done ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

namespace platform {

void SetCommandLineObserver(std::function<void(std::string_view commandLine)> observer) {
  ProcessTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.observer = std::move(observer);
}

}  // namespace platform

namespace platform::win {

bool CloseProcessObject(HANDLE handle) {
  ProcessObject* object = static_cast<ProcessObject*>(handle);
  {
    ProcessTable& table = Table();
    std::lock_guard lock(table.mutex);
    // Returns false for a handle that is not in this table and leaves it alone. Erasing under the
    // lock means that of two concurrent closes only one reaches the delete.
    if (table.objects.erase(object) == 0) return false;
  }
  delete object;
  return true;
}

}  // namespace platform::win
