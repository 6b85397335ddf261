// The file that a dropped table's result goes to: NAME-local.EXT beside
// the table NAME.EXT, or the first free one of NAME-local (2).EXT,
// NAME-local (3).EXT and so on. It is created only where no file is, so an
// earlier result, or any file of that name, stays as it was; and it is
// removed again unless the result was written whole, also when the run is
// interrupted.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// How far NAME-local (N).EXT counts before a table gets no result file.
constexpr int kResultNames = 100;

// The name of the file at `path`, without its folder (after the last
// slash, backslash or drive colon).
std::string FileNameOf(const std::string& path);

// How a result file is named after its table NAME.EXT: NAME, the suffix,
// and the extension, the table's where empty.
struct ResultName {
    std::string_view suffix = "-local";
    std::string_view extension;  // ".html"
};

// The path of result `number` (from 1) of the table at `tablePath`:
// NAME-local.EXT, then NAME-local (N).EXT. A name whose only full stop
// starts it has no extension.
std::string ResultPath(const std::string& tablePath, int number, const ResultName& naming = {});

class NewResultFile {
public:
    // Creates the first free result file beside `tablePath`. Throws
    // FileError (kCreate) when all kResultNames names are taken
    // or the folder takes no new file.
    explicit NewResultFile(const std::string& tablePath, const ResultName& naming = {});
    // Removes the file unless Commit() closed it.
    ~NewResultFile();

    NewResultFile(const NewResultFile&) = delete;
    NewResultFile& operator=(const NewResultFile&) = delete;

    std::FILE* stream() const { return stream_; }
    // The file's name without its folder.
    std::string name() const { return FileNameOf(path_); }

    // Closes the file, which then stays. The caller has flushed everything;
    // throws FileError (kReadWrite), the file removed, on failure.
    void Commit();

private:
    std::string path_;
    std::FILE* stream_ = nullptr;
};
