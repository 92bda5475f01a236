#pragma once
// What a video window tells the page that shows it.

// How a creator follows the window; every notice does nothing by default.
class CVideoListener {
public:
    virtual ~CVideoListener() = default;
    virtual void OnQualityLevel(int /*level*/) {}
    virtual void OnSourceInfo(int /*a*/, int /*b*/) {}
    // Each argument is true while commands of that direction are outstanding.
    virtual void OnCameraMoves(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
};
