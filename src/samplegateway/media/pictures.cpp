#include "samplegateway/media/pictures.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/coremessages.h"
#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/gif.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/pngmaker.h"

namespace samplegateway {
namespace {

constexpr int32_t kVectorKind = 6;
constexpr int32_t kGifType = 1;
constexpr int32_t kPngType = 5;
constexpr int kGardenWidth = 128;
constexpr int kGardenHeight = 160;
constexpr int kLogoWidth = 160;
constexpr int kLogoHeight = 80;
constexpr int kHomeLogoWidth = 96;
constexpr int kHomeLogoHeight = 80;

using enum iconwire::Shape;

// One filled shape in icon units; a colour of 0, 0, 0 cuts a hole. A band's thickness is its param.
struct IconShape {
    int32_t x, y, w, h;
    int32_t type;
    uint8_t r, g, b;
    int32_t param = 0;
};

constexpr uint8_t W = 255;

const std::vector<IconShape> kHouse = {
    {5, 0, 90, 45, kTriangleUp, W, 230, 170}, {18, 45, 64, 50, kRect, W, W, W}, {42, 62, 16, 33, kRect, 0, 0, 0}};
const std::vector<IconShape> kPool = {{35, 0, 26, 26, kEllipse, W, 230, 120},
                                      {0, 38, 100, 16, kRect, 150, 210, W},
                                      {0, 62, 100, 16, kRect, 150, 210, W},
                                      {0, 86, 100, 14, kRect, 150, 210, W}};
// A bulb in its glow's colour on its grey base.
std::vector<IconShape> Bulb(uint8_t r, uint8_t g, uint8_t b) {
    return {{20, 0, 60, 60, kEllipse, r, g, b},
            {36, 60, 28, 16, kRect, r, g, b},
            {38, 80, 24, 8, kRect, 210, 210, 210},
            {42, 92, 16, 8, kRect, 210, 210, 210}};
}
const std::vector<IconShape> kLight = Bulb(W, 240, 150);
const std::vector<IconShape> kClimate = {
    {40, 0, 20, 70, kRect, W, W, W}, {28, 58, 44, 42, kEllipse, W, 120, 90}, {46, 8, 8, 52, kRect, W, 120, 90}};
const std::vector<IconShape> kSensors = {{0, 0, 100, 100, kEllipse, W, W, W},
                                         {12, 12, 76, 76, kEllipse, 0, 0, 0},
                                         {46, 18, 8, 36, kRect, W, 200, 90},
                                         {40, 44, 20, 20, kEllipse, W, 200, 90}};
const std::vector<IconShape> kSchedules = {{0, 8, 100, 92, kRect, W, W, W},  {0, 8, 100, 20, kRect, W, 120, 90},
                                           {10, 38, 22, 22, kRect, 0, 0, 0}, {39, 38, 22, 22, kRect, 0, 0, 0},
                                           {68, 38, 22, 22, kRect, 0, 0, 0}, {10, 68, 22, 22, kRect, 0, 0, 0},
                                           {39, 68, 22, 22, kRect, 0, 0, 0}};
const std::vector<IconShape> kPhotos = {{0, 10, 100, 80, kRect, W, W, W},
                                        {8, 18, 84, 64, kRect, 0, 0, 0},
                                        {14, 40, 52, 40, kTriangleUp, 140, 220, 140},
                                        {66, 24, 16, 16, kEllipse, W, 230, 120}};
const std::vector<IconShape> kWeb = {{0, 0, 100, 100, kEllipse, 150, 210, W}, {8, 8, 84, 84, kEllipse, 0, 0, 0},
                                     {46, 0, 8, 100, kRect, 150, 210, W},     {0, 46, 100, 8, kRect, 150, 210, W},
                                     {28, 4, 44, 92, kEllipse, 150, 210, W},  {36, 8, 28, 84, kEllipse, 0, 0, 0},
                                     {46, 8, 8, 84, kRect, 150, 210, W}};
// The calendar's arrows, in steps, dark for the light buttons they sit on.
const std::vector<IconShape> kArrowLeft = {{45, 40, 45, 20, kRect, 60, 60, 90},
                                           {10, 45, 12, 10, kRect, 60, 60, 90},
                                           {22, 35, 12, 30, kRect, 60, 60, 90},
                                           {34, 25, 12, 50, kRect, 60, 60, 90}};
const std::vector<IconShape> kArrowRight = {{10, 40, 45, 20, kRect, 60, 60, 90},
                                            {78, 45, 12, 10, kRect, 60, 60, 90},
                                            {66, 35, 12, 30, kRect, 60, 60, 90},
                                            {54, 25, 12, 50, kRect, 60, 60, 90}};

// The music lists' row buttons: add (a green plus) and play (a green disc with a white point).
const std::vector<IconShape> kPlus = {{40, 5, 20, 90, kRect, 60, 200, 60}, {5, 40, 90, 20, kRect, 60, 200, 60}};
// The level controls' step down, beside their plus; two dots cut at the plus's corners give it the
// plus's extent, so both are drawn at one scale.
const std::vector<IconShape> kMinus = {
    {5, 40, 90, 20, kRect, 60, 200, 60}, {5, 5, 1, 1, kRect, 0, 0, 0}, {94, 94, 1, 1, kRect, 0, 0, 0}};
const std::vector<IconShape> kPlay = {{0, 0, 100, 100, kEllipse, 60, 190, 60},
                                      {36, 25, 40, 50, kTriangleRight, W, W, W}};
// Pause: two white bars on the play disc.
const std::vector<IconShape> kPause = {
    {0, 0, 100, 100, kEllipse, 60, 190, 60}, {30, 27, 14, 46, kRect, W, W, W}, {56, 27, 14, 46, kRect, W, W, W}};

// ---- The audio, video and recorder pages' icons.
constexpr uint8_t kGreenR = 60, kGreenG = 200, kGreenB = 60;
constexpr uint8_t kInkR = 60, kInkG = 60, kInkB = 90;
// The green arrows of the level columns, the camera pad and the recorder's clip steps: a head and a shaft.
const std::vector<IconShape> kGreenUp = {{15, 5, 70, 45, kTriangleUp, kGreenR, kGreenG, kGreenB},
                                         {35, 50, 30, 45, kRect, kGreenR, kGreenG, kGreenB}};
const std::vector<IconShape> kGreenDown = {{35, 5, 30, 45, kRect, kGreenR, kGreenG, kGreenB},
                                           {15, 50, 70, 45, kTriangleDown, kGreenR, kGreenG, kGreenB}};
const std::vector<IconShape> kGreenLeft = {{5, 15, 45, 70, kTriangleLeft, kGreenR, kGreenG, kGreenB},
                                           {50, 35, 45, 30, kRect, kGreenR, kGreenG, kGreenB}};
const std::vector<IconShape> kGreenRight = {{5, 35, 45, 30, kRect, kGreenR, kGreenG, kGreenB},
                                            {50, 15, 45, 70, kTriangleRight, kGreenR, kGreenG, kGreenB}};
// Replay and reload: a ring open at its top right, its head pointing down into the gap.
std::vector<IconShape> OpenRing(uint8_t r, uint8_t g, uint8_t b) {
    return {{5, 10, 80, 80, kEllipse, r, g, b},
            {21, 26, 48, 48, kEllipse, 0, 0, 0},
            {45, 5, 45, 45, kRect, 0, 0, 0},
            {56, 20, 40, 30, kTriangleDown, r, g, b}};
}
const std::vector<IconShape> kReplay = OpenRing(kGreenR, kGreenG, kGreenB);
// Stop: a white square on a red disc, beside the green play disc.
const std::vector<IconShape> kStop = {{0, 0, 100, 100, kEllipse, 200, 60, 60}, {30, 30, 40, 40, kRect, W, W, W}};
// The speed slider's ends: two heads back and two forward.
const std::vector<IconShape> kRewind = {{5, 15, 45, 70, kTriangleLeft, kInkR, kInkG, kInkB},
                                        {50, 15, 45, 70, kTriangleLeft, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kFastForward = {{5, 15, 45, 70, kTriangleRight, kInkR, kInkG, kInkB},
                                             {50, 15, 45, 70, kTriangleRight, kInkR, kInkG, kInkB}};
// A speaker with a red cross (off, level 0), or with one to three bars of rising height in front of
// its mouth, in an extent of that width.
std::vector<IconShape> Speaker(int level, int32_t width) {
    constexpr int kBarWidth = 16, kBarStep = 33, kFirstBarX = 67, kMouthY = 50;
    std::vector<IconShape> shapes = {{0, 0, width, 100, kInvisible, 0, 0, 0},
                                     {0, 30, 24, 40, kRect, kInkR, kInkG, kInkB},
                                     {14, 2, 40, 96, kTriangleLeft, kInkR, kInkG, kInkB}};
    for (int bar = 0; bar < level; ++bar) {
        const int half = 18 + 15 * bar;
        shapes.push_back(
            {kFirstBarX + bar * kBarStep, kMouthY - half, kBarWidth, 2 * half, kRect, kInkR, kInkG, kInkB});
    }
    if (level == 0) {
        shapes.push_back({76, 26, 48, 48, kBandDown, 210, 50, 50, 14});
        shapes.push_back({76, 26, 48, 48, kBandUp, 210, 50, 50, 14});
    }
    return shapes;
}
// The mute button's speaker, off, in the speaker's own extent.
constexpr int32_t kMutedWidth = 140;
const std::vector<IconShape> kMuted = Speaker(0, kMutedWidth);
// The speaker selector's four positions, in one extent, so that the speaker stands at one place and
// size in each. A selector's button gives them a box of 20 x 14 pixels, which the icon's margin of 2
// leaves 18 x 12 to draw in (0.12 pixels a unit): each bar is two pixels wide and stands two pixels
// from the next, so that the bars stay apart once the icon's edges are smoothed and can be counted.
constexpr int32_t kSelectorWidth = 150;
const std::vector<IconShape> kSpeakerOff = Speaker(0, kSelectorWidth), kSpeakerLow = Speaker(1, kSelectorWidth),
                             kSpeakerMedium = Speaker(2, kSelectorWidth), kSpeakerHigh = Speaker(3, kSelectorWidth);
// The settings button of a zone's column: a gear of four teeth.
const std::vector<IconShape> kGear = {{42, 0, 16, 100, kRect, 90, 90, 120},
                                      {0, 42, 100, 16, kRect, 90, 90, 120},
                                      {15, 15, 70, 70, kEllipse, 90, 90, 120},
                                      {36, 36, 28, 28, kEllipse, 0, 0, 0}};
// The tuner's steps: one point to tune, two stacked to seek, dark as the calendar's arrows.
const std::vector<IconShape> kTuneUp = {{15, 25, 70, 50, kTriangleUp, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kTuneDown = {{15, 25, 70, 50, kTriangleDown, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kSeekUp = {{15, 5, 70, 45, kTriangleUp, kInkR, kInkG, kInkB},
                                        {15, 50, 70, 45, kTriangleUp, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kSeekDown = {{15, 5, 70, 45, kTriangleDown, kInkR, kInkG, kInkB},
                                          {15, 50, 70, 45, kTriangleDown, kInkR, kInkG, kInkB}};

// The menu's remaining entries, in the colours of the others.
// A padlock, its shackle a ring whose lower half the body covers, with its keyhole.
std::vector<IconShape> Padlock(uint8_t r, uint8_t g, uint8_t b) {
    return {{22, 0, 56, 60, kEllipse, r, g, b},
            {34, 12, 32, 36, kEllipse, 0, 0, 0},
            {10, 40, 80, 60, kRect, r, g, b},
            {44, 56, 12, 26, kRect, 0, 0, 0}};
}
// Security: the padlock in the amber of the other entries' details.
const std::vector<IconShape> kPadlock = Padlock(W, 200, 90);
// Audio: a pair of notes on one beam.
const std::vector<IconShape> kNotes = {{0, 66, 36, 30, kEllipse, 150, 210, W},
                                       {56, 58, 36, 30, kEllipse, 150, 210, W},
                                       {26, 10, 10, 72, kRect, 150, 210, W},
                                       {82, 2, 10, 72, kRect, 150, 210, W},
                                       {26, 0, 66, 26, kBandUp, 150, 210, W, 16}};
// Messages: an envelope with its flap.
const std::vector<IconShape> kEnvelope = {{0, 15, 100, 70, kRect, W, W, W},
                                          {0, 15, 50, 40, kBandDown, 170, 170, 200, 8},
                                          {50, 15, 50, 40, kBandUp, 170, 170, 200, 8}};
// Irrigation: a water drop.
const std::vector<IconShape> kDrop = {{22, 0, 56, 60, kTriangleUp, 120, 190, W},
                                      {14, 40, 72, 60, kEllipse, 120, 190, W}};
// Video: a screen on its stand.
const std::vector<IconShape> kScreen = {{0, 8, 100, 70, kRect, 210, 210, 210},
                                        {8, 16, 84, 54, kRect, 90, 150, 220},
                                        {42, 78, 16, 10, kRect, 210, 210, 210},
                                        {22, 88, 56, 10, kRect, 210, 210, 210}};
// Recorder: a box with its red record light.
const std::vector<IconShape> kRecorder = {
    {0, 30, 100, 44, kRect, 210, 210, 210}, {8, 38, 56, 10, kRect, 0, 0, 0}, {70, 40, 22, 22, kEllipse, 220, 60, 60}};
// Lights on: the bulb glowing orange, which stands out on the lit buttons' yellow.
const std::vector<IconShape> kLightOn = Bulb(W, 150, 30);
// Exit: an open door and the arrow leaving through it.
const std::vector<IconShape> kExit = {{0, 0, 56, 100, kRect, 210, 210, 210},
                                      {8, 8, 40, 92, kRect, 0, 0, 0},
                                      {40, 40, 36, 20, kRect, 220, 90, 80},
                                      {70, 24, 30, 52, kTriangleRight, 220, 90, 80}};

// The lists' and statistics' own buttons, dark as the calendar's arrows.
const std::vector<IconShape> kSkipForward = {{10, 20, 55, 60, kTriangleRight, kInkR, kInkG, kInkB},
                                             {70, 20, 14, 60, kRect, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kSkipBack = {{16, 20, 14, 60, kRect, kInkR, kInkG, kInkB},
                                          {35, 20, 55, 60, kTriangleLeft, kInkR, kInkG, kInkB}};
// Shuffle: two crossing paths, each ending in a head.
const std::vector<IconShape> kRandom = {{0, 20, 76, 60, kBandDown, kInkR, kInkG, kInkB, 14},
                                        {0, 20, 76, 60, kBandUp, kInkR, kInkG, kInkB, 14},
                                        {72, 4, 28, 34, kTriangleRight, kInkR, kInkG, kInkB},
                                        {72, 62, 28, 34, kTriangleRight, kInkR, kInkG, kInkB}};
// Delete: a red cross; delete all: the cross over a line of rows.
const std::vector<IconShape> kDelete = {{10, 10, 80, 80, kBandDown, 210, 50, 50, 18},
                                        {10, 10, 80, 80, kBandUp, 210, 50, 50, 18}};
const std::vector<IconShape> kDeleteAll = {{0, 6, 100, 12, kRect, kInkR, kInkG, kInkB},
                                           {0, 44, 100, 12, kRect, kInkR, kInkG, kInkB},
                                           {0, 82, 100, 12, kRect, kInkR, kInkG, kInkB},
                                           {14, 10, 72, 80, kBandDown, 210, 50, 50, 18},
                                           {14, 10, 72, 80, kBandUp, 210, 50, 50, 18}};
// Search: a magnifying glass.
const std::vector<IconShape> kMagnifier = {{0, 0, 66, 66, kEllipse, kInkR, kInkG, kInkB},
                                           {12, 12, 42, 42, kEllipse, 0, 0, 0},
                                           {52, 52, 48, 48, kBandDown, kInkR, kInkG, kInkB, 18}};
const std::vector<IconShape> kReload = OpenRing(kInkR, kInkG, kInkB);
// A clock face with its hands at ten past.
const std::vector<IconShape> kClock = {{0, 0, 100, 100, kEllipse, kInkR, kInkG, kInkB},
                                       {10, 10, 80, 80, kEllipse, W, W, W},
                                       {45, 18, 10, 36, kRect, kInkR, kInkG, kInkB},
                                       {45, 45, 30, 10, kRect, kInkR, kInkG, kInkB}};
const std::vector<IconShape> kLockDark = Padlock(kInkR, kInkG, kInkB);

// The pool's heat modes: a grey flame's outline (off), the heater's flame, the sun, and the sun
// with a small flame in front (solar preferred).
std::vector<IconShape> Flame(uint8_t r, uint8_t g, uint8_t b, const IconShape& core) {
    return {{28, 0, 44, 55, kTriangleUp, r, g, b}, {14, 34, 72, 66, kEllipse, r, g, b}, core};
}
constexpr uint8_t kAmberR = 250, kAmberG = 190, kAmberB = 40;
const std::vector<IconShape> kHeatOff = Flame(150, 150, 160, {36, 50, 28, 38, kEllipse, 0, 0, 0});
const std::vector<IconShape> kHeater = Flame(230, 80, 30, {34, 58, 32, 36, kEllipse, 250, 210, 70});
// Eight rays from the middle, around a disc of that size.
std::vector<IconShape> Rays(uint8_t r, uint8_t g, uint8_t b, int disc) {
    const int at = (100 - disc) / 2;
    return {{44, 0, 12, 100, kRect, r, g, b},
            {0, 44, 100, 12, kRect, r, g, b},
            {8, 8, 84, 84, kBandDown, r, g, b, 10},
            {8, 8, 84, 84, kBandUp, r, g, b, 10},
            {at, at, disc, disc, kEllipse, r, g, b}};
}
const std::vector<IconShape> kSolar = Rays(kAmberR, kAmberG, kAmberB, 56);
// The shapes moved to (x, y) and scaled to size percent, for icons made of others.
std::vector<IconShape> Placed(std::vector<IconShape> shapes, int x, int y, int size) {
    for (IconShape& s : shapes) {
        s = {x + s.x * size / 100, y + s.y * size / 100, s.w * size / 100, s.h * size / 100, s.type, s.r, s.g, s.b,
             s.param * size / 100};
    }
    return shapes;
}
std::vector<IconShape> Joined(std::vector<IconShape> first, const std::vector<IconShape>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}
const std::vector<IconShape> kSolarPreferred = Joined(Placed(kSolar, 0, 0, 70), Placed(kHeater, 56, 44, 56));

// The climate zones' system modes: off a grey open ring, heat the heater's flame, cool a blue
// snowflake, automatic the flame and the snowflake together.
const std::vector<IconShape> kHvacOff = OpenRing(150, 150, 160);
const std::vector<IconShape> kHvacCool = Rays(90, 170, 240, 20);
const std::vector<IconShape> kHvacAuto = Joined(Placed(kHeater, 0, 0, 60), Placed(kHvacCool, 40, 40, 60));

// The web page's bar: back and next as the calendar's arrows, stop, reload, a dark house, and the
// main button's white point down beside its white caption.
const std::vector<IconShape> kHouseDark = {{5, 0, 90, 45, kTriangleUp, kInkR, kInkG, kInkB},
                                           {18, 45, 64, 50, kRect, kInkR, kInkG, kInkB},
                                           {42, 62, 16, 33, kRect, 0, 0, 0}};
const std::vector<IconShape> kPointDownWhite = {{15, 25, 70, 50, kTriangleDown, W, W, W}};

// The idle screen's new messages: the envelope with a red dot.
const std::vector<IconShape> kEnvelopeNew = Joined(kEnvelope, {{68, 0, 32, 32, kEllipse, 220, 50, 50}});

// The icon of a name: the menu entries', the music, media and level buttons', the tuner's steps', the pool's
// heat modes', the climate zones' system modes', the web bar's and the idle screen's names in both looks;
// null for another name.
const std::vector<IconShape>* IconNamed(std::string_view name) {
    const struct {
        std::string_view name;
        const std::vector<IconShape>* shapes;
    } kIcons[] = {
        {"I_LOGO", &kHouse},
        {"MAIN\\LOGO", &kHouse},
        {"I_POOL", &kPool},
        {"MAIN\\POOL", &kPool},
        {"MAIN\\LIGHT_OFF", &kLight},
        {"I_HVACOFF", &kClimate},
        {"MAIN\\HVAC_OFF", &kClimate},
        {"I_GHVACSTAT", &kSensors},
        {"I_GHVACSCHED", &kSchedules},
        {"MAIN\\PHOTOS", &kPhotos},
        {"MAIN\\INTERNET", &kWeb},
        {"TRANSPORT\\ICON32LEFT", &kArrowLeft},
        {"TRANSPORT\\ICON32RIGHT", &kArrowRight},
        {"TRANSPORT\\ICON32_PLUS_GREEN", &kPlus},
        {"TRANSPORT\\ICON32_MINUS_GREEN", &kMinus},
        {"TRANSPORT\\ICON32PLAY", &kPlay},
        {"TRANSPORT\\ICON32_UP_ARROW_GREEN", &kGreenUp},
        {"TRANSPORT\\ICON32_DOWN_ARROW_GREEN", &kGreenDown},
        {"TRANSPORT\\ICON32_LEFT_ARROW_GREEN", &kGreenLeft},
        {"TRANSPORT\\ICON32_RIGHT_ARROW_GREEN", &kGreenRight},
        {"TRANSPORT\\ICON32REPEAT", &kReplay},
        {"TRANSPORT\\ICON32STOP", &kStop},
        {"TRANSPORT\\ICON32REW", &kRewind},
        {"TRANSPORT\\ICON32FFW", &kFastForward},
        {"TRANSPORT\\MUSIC_CLOSE_32", &kMuted},
        {"TRANSPORT\\MUSIC_CONFIG_32", &kGear},
        {"speaker_0", &kSpeakerOff},
        {"speaker_1", &kSpeakerLow},
        {"speaker_2", &kSpeakerMedium},
        {"speaker_3", &kSpeakerHigh},
        {"TRANSPORT\\TUNER_TUNEUP", &kTuneUp},
        {"TRANSPORT\\TUNER_TUNEDOWN", &kTuneDown},
        {"TRANSPORT\\TUNER_SEEKUP", &kSeekUp},
        {"TRANSPORT\\TUNER_SEEKDOWN", &kSeekDown},
        {"MAIN\\SEC_NOTREADY", &kPadlock},
        {"MAIN\\AUDIO_OFF", &kNotes},
        {"MAIN\\MSSG_NO", &kEnvelope},
        {"MAIN\\IRR_OFF", &kDrop},
        {"MAIN\\VID_OFF", &kScreen},
        {"MAIN\\DVR_OFF", &kRecorder},
        {"MAIN\\LIGHT_ON", &kLightOn},
        {"MAIN\\EXIT", &kExit},
        {"I_EXIT", &kExit},
        {"TRANSPORT\\ICON32PAUSE", &kPause},
        {"TRANSPORT\\ICON32UP", &kTuneUp},
        {"TRANSPORT\\ICON32DOWN", &kTuneDown},
        {"TRANSPORT\\ICON32SKIPF", &kSkipForward},
        {"TRANSPORT\\ICON32SKIPB", &kSkipBack},
        {"TRANSPORT\\ICON32RANDOM", &kRandom},
        {"TRANSPORT\\ICON32DELETE", &kDelete},
        {"TRANSPORT\\ICON32DELETEALL", &kDeleteAll},
        {"TRANSPORT\\MUSIC_SEARCH_32", &kMagnifier},
        {"MAIN\\RELOAD_32", &kReload},
        {"MAIN\\REFRESH_32", &kReload},
        {"MAIN\\STATISTICS_RELOAD_32", &kReload},
        {"MAIN\\STATISTICS_NEXT_32", &kArrowRight},
        {"MAIN\\STATISTICS_CLOCK_32", &kClock},
        {"MAIN\\STATISTICS_LOCK_32", &kLockDark},
        {"POOL_HEATOFF", &kHeatOff},
        {"POOL_HEATER", &kHeater},
        {"POOL_SOLARPREF", &kSolarPreferred},
        {"POOL_SOLAR", &kSolar},
        {"<<HVACDEFAULT>>OFF", &kHvacOff},
        {"<<HVACDEFAULT>>HEAT", &kHeater},
        {"<<HVACDEFAULT>>COOL", &kHvacCool},
        {"<<HVACDEFAULT>>AUTO", &kHvacAuto},
        {"WEB_BACK", &kArrowLeft},
        {"WEB_NEXT", &kArrowRight},
        {"WEB_STOP", &kStop},
        {"WEB_REFRESH", &kReload},
        {"WEB_HOME", &kHouseDark},
        {"WEB_DOWN", &kPointDownWhite},
        {"I_MESSAGESNEW", &kEnvelopeNew},
    };
    for (const auto& icon : kIcons)
        if (icon.name == name) return icon.shapes;
    return nullptr;
}

// Themed: the kind, then each colour as three ints. Unthemed: four ints the tablet skips, then
// each colour as the four bytes of a COLORREF.
Bytes IconAnswer(const std::vector<IconShape>& shapes, bool themed) {
    PayloadWriter out;
    if (themed)
        out.Int(kVectorKind);
    else
        out.Int(0).Int(0).Int(0).Int(0);
    out.Int(static_cast<int32_t>(shapes.size()));
    for (const IconShape& s : shapes) {
        out.Int(s.x).Int(s.y).Int(s.w).Int(s.h).Int(s.type).Int(s.param);
        if (themed)
            out.Int(s.r).Int(s.g).Int(s.b);
        else
            out.Byte(s.r).Byte(s.g).Byte(s.b).Byte(0);
    }
    return out;
}

std::vector<Frame> NoSuchPicture(const Frame& request) { return {{request.sender, ZVM_SESSION_ERROR, {}}}; }

}  // namespace

Bytes GardenPicture() {
    return MakePng(kGardenWidth, kGardenHeight, [](int x, int y) {
        const auto near = [x, y](int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
        const int lawn = 96 + (x * 7 % 23) / 8;                                     // a gently rolling edge
        if (near(100, 26, 12)) return Rgb{255, 220, 90};                            // the sun
        if (near(40, 70, 26) && y < lawn) return Rgb{40, 120, 50};                  // the tree's crown
        if (x >= 36 && x < 44 && y >= 90 && y < lawn + 6) return Rgb{110, 70, 40};  // its trunk
        if (y < lawn) return Rgb{static_cast<uint8_t>(120 + y / 2), static_cast<uint8_t>(170 + y / 3), 235};
        for (int flower = 0; flower < 5; ++flower)
            if (near(14 + flower * 24, 128 + (flower % 2) * 14, 5))
                return flower % 2 ? Rgb{250, 210, 60} : Rgb{230, 70, 90};
        return Rgb{static_cast<uint8_t>(60 + (y - lawn) / 2), static_cast<uint8_t>(150 - (y - lawn) / 3), 60};
    });
}

namespace {

// The idle screen's logo.
Bytes LogoPicture() {
    // A blue wave in a white ring on black, which the tablet draws as transparent.
    return MakePng(kLogoWidth, kLogoHeight, [](int x, int y) {
        const double nx = (x - kLogoWidth / 2.0) / (kLogoWidth / 2.0),
                     ny = (y - kLogoHeight / 2.0) / (kLogoHeight / 2.0);
        const double r = std::sqrt(nx * nx + ny * ny);
        if (r > 1.0) return Rgb{0, 0, 0};
        if (r > 0.86) return Rgb{255, 255, 255};
        return ny > 0.25 * std::sin(nx * 6.0) ? Rgb{20, 90, 200} : Rgb{230, 240, 250};
    });
}

// The home page's logo button: the house by the pool under a blue sky. Its name has no file type,
// so it is a GIF.
Bytes HomeLogoPicture() {
    enum : uint8_t { kSky, kRoof, kWall, kDoor, kWater, kFoam };
    const std::vector<Rgb> palette = {{90, 150, 215}, {240, 170, 60}, {250, 250, 250},
                                      {60, 60, 90},   {30, 90, 180},  {200, 230, 250}};
    return MakeGif(kHomeLogoWidth, kHomeLogoHeight, palette, [](int x, int y) -> uint8_t {
        const int water = 62 + (x % 16 < 8 ? x % 8 : 8 - x % 8) / 2;  // a wave along the bottom
        if (y >= water) return y == water ? kFoam : kWater;
        const int cx = kHomeLogoWidth / 2;
        if (y >= 12 && y < 34 && std::abs(x - cx) <= (y - 12) * 3 / 2) return kRoof;  // the roof's triangle
        if (y >= 34 && y < 62 && std::abs(x - cx) <= 22) return (std::abs(x - cx) <= 5 && y >= 44) ? kDoor : kWall;
        return kSky;
    });
}

struct Picture {
    int width;
    int height;
    int32_t type;
    Bytes file;
};

// The icons drawn as shapes and the house's pictures by name.
class PicturesService {
public:
    explicit PicturesService(bool themed) : m_themed(themed) {}

    std::vector<Frame> Icon(const Frame& request) {
        PayloadReader in(request.payload);
        std::string name;
        const std::vector<IconShape>* icon = in.String(&name) ? IconNamed(name) : nullptr;
        if (!icon) return NoSuchPicture(request);
        return {{request.sender, ZVM_IMAGE_GETICONA, IconAnswer(*icon, m_themed)}};
    }
    // Unthemed: {width, height, length, file}; themed (both skin kinds): the same after the file's type.
    std::vector<Frame> NamedPicture(const Frame& request) {
        PayloadReader in(request.payload);
        std::string name;
        if (!in.String(&name)) return NoSuchPicture(request);
        const auto picture = m_pictures.find(name);
        if (picture == m_pictures.end()) return NoSuchPicture(request);
        const Picture& found = picture->second;
        PayloadWriter out;
        if (request.id != ZVM_IMAGE_GETTINTEDQ) out.Int(found.type);
        out.Int(found.width).Int(found.height).Int(static_cast<int32_t>(found.file.size()));
        out.Raw(found.file.data(), found.file.size());
        return {{request.sender, static_cast<uint16_t>(request.id + 1), out}};
    }

private:
    const bool m_themed;
    // By name; a picture the house does not have is refused.
    const std::map<std::string, Picture> m_pictures{
        {"garden.png", {kGardenWidth, kGardenHeight, kPngType, GardenPicture()}},
        {"logo.png", {kLogoWidth, kLogoHeight, kPngType, LogoPicture()}},
        {"I_LOGO", {kHomeLogoWidth, kHomeLogoHeight, kGifType, HomeLogoPicture()}},
    };
};

}  // namespace

void ServePictures(Gateway& gateway, bool themed) {
    const Served<PicturesService> table[] = {
        {ZVM_IMAGE_GETICONQ, &PicturesService::Icon},
        {ZVM_IMAGE_GETTINTEDQ, &PicturesService::NamedPicture},
        {ZVM_IMAGE_GETSKINQ, &PicturesService::NamedPicture},
        {ZVM_IMAGE_GETSKIN2Q, &PicturesService::NamedPicture},
    };
    ServeTable(gateway, std::make_shared<PicturesService>(themed), table);
}

}  // namespace samplegateway
