/*
 * Passes typed values to and from one in-memory save file and tracks whether memory is ahead of
 * the disk. Each Save call raises dataChanged_, and only a successful CommitSave lowers it. The
 * Load calls leave the flag alone.
 */
#include "framework/FileSaveHandler.h"

FileSaveHandler::FileSaveHandler(std::string fileName) : file_(std::move(fileName)) { file_.Load(); }

// Writes the file even when nothing is pending, so a caller wanting to spare the disk asks
// DataChanged first. True means the write succeeded.
bool FileSaveHandler::CommitSave() {
    dataChanged_ = false;
    // A write that failed keeps the changes pending, so the next save tries again.
    if (!file_.Save()) dataChanged_ = true;
    return !dataChanged_;
}

int32_t FileSaveHandler::LoadInt(std::string_view key, int32_t defaultValue) const { return file_.GetInt(key, defaultValue); }
bool FileSaveHandler::LoadBool(std::string_view key, bool defaultValue) const { return file_.GetBool(key, defaultValue); }
engine::DateTime FileSaveHandler::LoadDateTime(std::string_view key, engine::DateTime defaultValue) const {
    return file_.GetDateTime(key, defaultValue);
}
std::string FileSaveHandler::LoadString(std::string_view key, std::string_view defaultValue) const {
    return file_.GetString(key, defaultValue);
}
std::vector<int> FileSaveHandler::LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const {
    return file_.GetIntArray(key, defaultValue);
}

// Like the other Save calls, raises the flag without comparing, so storing an equal value also
// leads to a write.
void FileSaveHandler::SaveInt(std::string_view key, int32_t value) {
    file_.SetInt(key, value);
    dataChanged_ = true;
}
void FileSaveHandler::SaveBool(std::string_view key, bool value) {
    file_.SetBool(key, value);
    dataChanged_ = true;
}
void FileSaveHandler::SaveDateTime(std::string_view key, engine::DateTime value) {
    file_.SetDateTime(key, value);
    dataChanged_ = true;
}
void FileSaveHandler::SaveString(std::string_view key, std::string_view value) {
    file_.SetString(key, value);
    dataChanged_ = true;
}
void FileSaveHandler::SaveIntArray(std::string_view key, const std::vector<int>& value) {
    file_.SetIntArray(key, value);
    dataChanged_ = true;
}
