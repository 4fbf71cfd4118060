// Files: CreateFile with the platform's share modes (taken as flock locks), reads, sizes, handles.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_set>

#include "platform/win/kernel.h"
#include "platform/win/kernel/kernel_paths.h"
#include "platform/win/shell.h"
#include "platform/win/shell/shell_internal.h"

namespace {

struct FileObject {
  int descriptor;
};

// Every open file, so that a stale or foreign handle is refused instead of used.
struct FileRegistry {
  std::mutex mutex;
  std::unordered_set<FileObject*> files;
};

FileRegistry& Registry() {
  static FileRegistry registry;
  return registry;
}

FileObject* Lookup(HANDLE handle) {
  FileRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.files.find(static_cast<FileObject*>(handle));
  if (it == registry.files.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return *it;
}

DWORD ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EWOULDBLOCK:
      return ERROR_SHARING_VIOLATION;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

HANDLE Fail(int error) {
  SetLastError(ErrorFromErrno(error));
  return INVALID_HANDLE_VALUE;
}

int OpenFlags(DWORD access, DWORD creation) {
  int flags = O_CLOEXEC | O_NOCTTY;
  bool reads = access & GENERIC_READ;
  bool writes = access & GENERIC_WRITE;
  flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (creation) {
    case CREATE_NEW:
      return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
      return flags | O_CREAT | O_TRUNC;
    case OPEN_ALWAYS:
      return flags | O_CREAT;
    case TRUNCATE_EXISTING:
      return flags | O_TRUNC;
    case OPEN_EXISTING:
      return flags;
    default:
      return -1;
  }
}

}  // namespace

HANDLE CreateFile(LPCSTR name, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD, HANDLE) {
  int flags = OpenFlags(access, creation);
  if (name == nullptr || flags == -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Non-blocking, so that a FIFO named as a picture or skin cannot stall the open waiting for a writer;
  // only regular files are kept, and they get blocking reads back.
  int descriptor = open(platform::win::NativePath(name).c_str(), flags | O_NONBLOCK, 0644);
  if (descriptor < 0) return Fail(errno);
  struct stat info;
  if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(descriptor);
    return Fail(EACCES);
  }
  int status = fcntl(descriptor, F_GETFL);
  if (status == -1 || fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK) == -1) {
    int error = errno;
    close(descriptor);
    return Fail(error);
  }
  // An exclusive open excludes every other opener and a sharing one only the exclusive, which is what an
  // exclusive lock against shared locks gives. flock locks belong to the open file description, so a
  // second open in this same process conflicts as well.
  if (flock(descriptor, (shareMode == 0 ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    int error = errno;
    close(descriptor);
    return Fail(error);
  }
  FileObject* file = new FileObject{descriptor};
  FileRegistry& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.files.insert(file);
  SetLastError(ERROR_SUCCESS);
  return file;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  FileObject* file = Lookup(handle);
  struct stat info;
  if (file == nullptr || fstat(file->descriptor, &info) != 0) {
    if (file != nullptr) SetLastError(ErrorFromErrno(errno));
    return INVALID_FILE_SIZE;
  }
  auto size = static_cast<std::uint64_t>(info.st_size);
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED) {
  if (bytesRead != nullptr) *bytesRead = 0;
  FileObject* file = Lookup(handle);
  if (file == nullptr) return FALSE;
  if (buffer == nullptr && bytesToRead > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD total = 0;
  while (total < bytesToRead) {
    ssize_t got = read(file->descriptor, static_cast<char*>(buffer) + total, bytesToRead - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetLastError(ErrorFromErrno(errno));
      if (bytesRead != nullptr) *bytesRead = total;
      return FALSE;
    }
    if (got == 0) break;
    total += static_cast<DWORD>(got);
  }
  if (bytesRead != nullptr) *bytesRead = total;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  FileObject* file = nullptr;
  {
    FileRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.files.find(static_cast<FileObject*>(handle));
    if (it == registry.files.end()) {
      // Process and thread handles are the process module's; it frees them or says they are not its.
      if (platform::win::CloseProcessObject(handle)) return TRUE;
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    file = *it;
    registry.files.erase(it);
  }
  close(file->descriptor);
  delete file;
  return TRUE;
}
