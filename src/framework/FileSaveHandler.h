#pragma once
// The save handler over one file of the save-file library. Creating it reads the file,
// so every stored value is in memory from then on; Save changes memory only, and
// CommitSave writes the whole file (atomically; see engine::SaveFile).
#include <string>

#include "framework/ISaveHandler.h"
#include "platform/SaveFile.h"

class FileSaveHandler : public ISaveHandler {
public:
    // fileName is a plain name inside the data folder.
    explicit FileSaveHandler(std::string fileName);

    bool DataChanged() const override { return dataChanged_; }
    bool HasKey(std::string_view key) const override { return file_.HasKey(key); }
    bool CommitSave() override;

protected:
    int32_t LoadInt(std::string_view key, int32_t defaultValue) const override;
    bool LoadBool(std::string_view key, bool defaultValue) const override;
    engine::DateTime LoadDateTime(std::string_view key, engine::DateTime defaultValue) const override;
    std::string LoadString(std::string_view key, std::string_view defaultValue) const override;
    std::vector<int> LoadIntArray(std::string_view key, const std::vector<int>& defaultValue) const override;
    void SaveInt(std::string_view key, int32_t value) override;
    void SaveBool(std::string_view key, bool value) override;
    void SaveDateTime(std::string_view key, engine::DateTime value) override;
    void SaveString(std::string_view key, std::string_view value) override;
    void SaveIntArray(std::string_view key, const std::vector<int>& value) override;

private:
    engine::SaveFile file_;
    bool dataChanged_ = false;
};
