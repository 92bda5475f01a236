#pragma once
// A video camera behind the gateway: a system component with two texts and
// ten camera values.
#include <array>
#include <cstdint>
#include <string>

#include "core/syscomponent.h"

class CVideoCamera : public CSystemComponent {
public:
    static constexpr int32_t kType = 8;
    static constexpr int kValueCount = 10;

    CVideoCamera(CGatewayLink& link, ZVVariant variant, CZVMSG& message)
        : CSystemComponent(link, variant, kType, message) {}

    int Refresh();
    // Stores the two texts and the camera values.
    int Store();

    int32_t GetValue() const { return m_value; }
    const std::string& GetText2() const { return m_text2; }

private:
    int32_t m_value = 0;
    std::string m_text1, m_text2;
    std::array<int32_t, kValueCount> m_cameraValues{};
};
