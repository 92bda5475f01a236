#pragma once
// A file that lives in memory only: every write is appended to its own
// growing buffer, which the caller reads back whole.
#include <cstdint>
#include <memory>

#include "core/zvfile.h"

class CMemoryFile final : public CZVFile {
public:
    explicit CMemoryFile(ZVVariant variant);

    int Open(int mode) override;
    bool IsOpen() const override;
    int64_t GetLength() override { return m_length; }
    int Write(const void* bytes, int32_t count) override;

    const uint8_t* GetData() const { return m_data.get(); }
    int32_t GetDataLength() const { return m_length; }

private:
    static constexpr int32_t kGrowthStep = 1024;

    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_capacity = 0;
    int32_t m_length = 0;
};
