/*
 * Wraps SQLite's default file layer and injects faults into calls on files under one folder. The
 * constructor remembers the default layer in gBase and registers gVfs in front of it; vfsOpen then
 * builds a File whose calls go to the wrapped file unless a fault applies. Faults are looked up
 * through gActive at the time of the call, so a test can change them while files are open. This
 * state is global, so one FaultyVfs may live at a time: a second would find gVfs itself as the
 * default and forward to itself.
 */
#include "FaultyVfs.h"

#include <cstring>

namespace testing_vfs {
namespace {

FaultyVfs* gActive = nullptr;
sqlite3_vfs* gBase = nullptr;
std::string gFolder;

struct File {
  sqlite3_file header;  // first, as SQLite expects
  sqlite3_file* real;   // the default layer's file, right after this struct
  // Set for the main database file but not for its journal, so injected read errors leave journal
  // reads alone.
  bool database;
  bool watched;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
// Null means that no fault applies. Because gActive is checked at each call, a file still open
// after the FaultyVfs is gone simply forwards.
Faults* faultsFor(sqlite3_file* f) {
  File* file = reinterpret_cast<File*>(f);
  return file->watched && gActive ? &gActive->faults : nullptr;
}
// This compares text, so the folder must be spelled as in the full paths SQLite passes. A null
// name, which SQLite uses for temporary files, is not watched.
bool watched(const char* name) { return name && std::strncmp(name, gFolder.c_str(), gFolder.size()) == 0; }

int fileClose(sqlite3_file* f) {
  sqlite3_file* r = real(f);
  return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  Faults* faults = faultsFor(f);
  // The count drops only when a read is failed: with failedReads = 1 the first database read fails
  // and the next goes through.
  if (faults && reinterpret_cast<File*>(f)->database && faults->failedReads > 0) {
    --faults->failedReads;
    return SQLITE_IOERR_READ;
  }
  return real(f)->pMethods->xRead(real(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  Faults* faults = faultsFor(f);
  // The database flag is not asked here, so journal writes fail as well.
  if (faults && faults->diskFull) return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), in, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int fileSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
int fileCheckLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fileDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1: no shared memory and no memory mapping, which a rollback
// journal does not need.
const sqlite3_io_methods kMethods = {
    1,         fileClose,        fileRead,      fileWrite,       fileTruncate, fileSync,
    fileSize,  fileLock,         fileUnlock,    fileCheckLock,   fileControl,  fileSectorSize,
    fileDevice, nullptr,         nullptr,       nullptr,         nullptr,      nullptr,
    nullptr};

bool exists(const char* name) {
  int found = 0;
  return gBase->xAccess(gBase, name, SQLITE_ACCESS_EXISTS, &found) == SQLITE_OK && found;
}

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  // SQLite calls xClose even after a failed xOpen if pMethods is set, so it must be null before
  // the early return below and stay null until the real file is open.
  file->header.pMethods = nullptr;
  // The wrapped file lives in the same block SQLite allocated; szOsFile reserves the room for it.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  file->watched = watched(name);
  Faults* faults = file->watched && gActive ? &gActive->faults : nullptr;
  // Opening a file that exists still works, even with the create flag. A new journal is refused,
  // so an existing database can be read while a change that needs a journal file fails.
  if (faults && faults->readOnlyFolder && (flags & SQLITE_OPEN_CREATE) && !exists(name)) return SQLITE_CANTOPEN;
  if (faults && faults->readOnlyFile && file->database && (flags & SQLITE_OPEN_READWRITE)) {
    // As the default layer does when it may not write the file: read only.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  // The base layer gets the changed flags and reports through outFlags, which is how SQLite learns
  // that the file is read only.
  int rc = gBase->xOpen(gBase, name, file->real, flags, outFlags);
  if (rc == SQLITE_OK && file->real->pMethods) file->header.pMethods = &kMethods;
  return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
  if (watched(name) && gActive && gActive->faults.readOnlyFolder) return SQLITE_IOERR_DELETE;
  return gBase->xDelete(gBase, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return gBase->xAccess(gBase, name, flags, out); }
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gBase->xFullPathname(gBase, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) { return gBase->xDlOpen(gBase, name); }
void vfsDlError(sqlite3_vfs*, int size, char* out) { gBase->xDlError(gBase, size, out); }
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gBase->xDlSym(gBase, handle, symbol); }
void vfsDlClose(sqlite3_vfs*, void* handle) { gBase->xDlClose(gBase, handle); }
int vfsRandomness(sqlite3_vfs*, int size, char* out) { return gBase->xRandomness(gBase, size, out); }
int vfsSleep(sqlite3_vfs*, int micros) { return gBase->xSleep(gBase, micros); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return gBase->xCurrentTime(gBase, out); }
int vfsGetLastError(sqlite3_vfs*, int size, char* out) { return gBase->xGetLastError(gBase, size, out); }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gBase->xCurrentTimeInt64(gBase, out); }

// SQLite keeps a pointer to this struct while it is registered, so it needs static storage.
sqlite3_vfs gVfs;

}  // namespace

FaultyVfs::FaultyVfs(std::string folder) {
  gBase = sqlite3_vfs_find(nullptr);
  gFolder = std::move(folder);
  gVfs = sqlite3_vfs{};
  // Version 2 is the first with xCurrentTimeInt64. SQLite does not look for the system call hooks
  // of version 3, which stay null.
  gVfs.iVersion = 2;
  // SQLite allocates this many bytes for each open file: our File first, then whatever the default
  // layer needs.
  gVfs.szOsFile = static_cast<int>(sizeof(File)) + gBase->szOsFile;
  gVfs.mxPathname = gBase->mxPathname;
  gVfs.zName = "faulty";
  gVfs.xOpen = vfsOpen;
  gVfs.xDelete = vfsDelete;
  gVfs.xAccess = vfsAccess;
  gVfs.xFullPathname = vfsFullPathname;
  gVfs.xDlOpen = vfsDlOpen;
  gVfs.xDlError = vfsDlError;
  gVfs.xDlSym = vfsDlSym;
  gVfs.xDlClose = vfsDlClose;
  gVfs.xRandomness = vfsRandomness;
  gVfs.xSleep = vfsSleep;
  gVfs.xCurrentTime = vfsCurrentTime;
  gVfs.xGetLastError = vfsGetLastError;
  gVfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  gActive = this;
  // The 1 makes this layer the default. gBase and gActive must be set by now, as connections may
  // use the layer from here on.
  sqlite3_vfs_register(&gVfs, 1);
}

// Unregistering makes the former default the default again. gBase keeps its value, so files that
// are still open can go on forwarding.
FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&gVfs);
  gActive = nullptr;
}

}  // namespace testing_vfs
