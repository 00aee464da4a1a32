// DirectShow playback of a trailer: a filter graph with the GDI video
// renderer, the file rendered into it, and its controls.
#include "app/TrailerPlayer_win.h"

#include <dshow.h>

#include <string>

#include "platform/handles_win.h"

namespace {

class GraphPlayback : public MediaPlayback {
public:
    explicit GraphPlayback(HWND panel) : panel_(panel) {}
    ~GraphPlayback() override;

    // Builds the graph for `path`; the reason when it cannot be built or
    // the file cannot be rendered.
    PlaybackFailure Open(const std::string& path);

    bool Run() override { return SUCCEEDED(control_->Run()); }
    bool Pause() override { return SUCCEEDED(control_->Pause()); }
    bool Stop() override { return SUCCEEDED(control_->Stop()); }
    bool SeekTo(int64_t position) override
    {
        LONGLONG at = position;
        return SUCCEEDED(
            seeking_->SetPositions(&at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
    }
    bool Duration(int64_t& duration) override
    {
        LONGLONG length = 0;
        if (FAILED(seeking_->GetDuration(&length))) return false;
        duration = length;
        return true;
    }
    bool Position(int64_t& position) override
    {
        LONGLONG now = 0;
        if (FAILED(seeking_->GetCurrentPosition(&now))) return false;
        position = now;
        return true;
    }
    bool VideoSize(int32_t& width, int32_t& height) override;
    void PlaceVideo(int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool NextEvent(PlaybackEvent& event) override;
    bool IsFullScreen() override;
    bool SetFullScreen(bool on) override;

private:
    HWND panel_;
    com::Ptr<IGraphBuilder> graph_;
    com::Ptr<IMediaControl> control_;
    com::Ptr<IMediaEventEx> events_;
    com::Ptr<IMediaSeeking> seeking_;
    com::Ptr<IVideoWindow> video_;
    com::Ptr<IBasicVideo> basicVideo_;
    OAHWND savedDrain_ = 0;
    bool hasVideo_ = false;
};

GraphPlayback::~GraphPlayback()
{
    // The order of the release: the graph first, the event sink told to
    // stop posting, and the video window given back by the panel.
    if (control_) control_->Stop();
    graph_.Reset();
    if (events_) events_->SetNotifyWindow(0, 0, 0);
    events_.Reset();
    control_.Reset();
    if (video_ && hasVideo_) {
        video_->put_Visible(OAFALSE);
        video_->put_Owner(0);
    }
    video_.Reset();
    seeking_.Reset();
    basicVideo_.Reset();
}

// Why a file could not be rendered: a file that is not there or cannot be
// read, or (every other failure: no splitter or no decoder takes one of its
// streams) one that nothing on the system decodes.
PlaybackFailure RenderFailure(HRESULT result)
{
    switch (result) {
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED):
    case HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION):
    case HRESULT_FROM_WIN32(ERROR_INVALID_NAME):
    case VFW_E_NOT_FOUND:
    case STG_E_FILENOTFOUND: return PlaybackFailure::NoFile;
    }
    return PlaybackFailure::NoDecoder;
}

PlaybackFailure GraphPlayback::Open(const std::string& path)
{
    if (FAILED(
            ::CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, graph_.OutVoid())))
        return PlaybackFailure::NoGraph;
    // The GDI renderer goes into the graph first, so that rendering picks
    // it over the default renderer, which needs Direct3D.
    com::Ptr<IBaseFilter> renderer;
    if (SUCCEEDED(::CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                     renderer.OutVoid())))
        graph_->AddFilter(renderer.Get(), L"Video Renderer");
    int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0 || length > MAX_PATH) return PlaybackFailure::NoFile;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, path.c_str(), -1, &wide[0], length);
    HRESULT rendered = graph_->RenderFile(wide.c_str(), nullptr);
    if (FAILED(rendered)) return RenderFailure(rendered);
    if (FAILED(graph_->QueryInterface(IID_IMediaControl, control_.OutVoid())) ||
        FAILED(graph_->QueryInterface(IID_IMediaEventEx, events_.OutVoid())) ||
        FAILED(graph_->QueryInterface(IID_IMediaSeeking, seeking_.OutVoid())))
        return PlaybackFailure::NoGraph;
    graph_->QueryInterface(IID_IVideoWindow, video_.OutVoid());
    graph_->QueryInterface(IID_IBasicVideo, basicVideo_.OutVoid());
    // An audio file has no video window to place.
    if (video_ && SUCCEEDED(video_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)))
        hasVideo_ = SUCCEEDED(video_->put_Owner(reinterpret_cast<OAHWND>(panel_)));
    events_->SetNotifyWindow(reinterpret_cast<OAHWND>(panel_), WM_TRAILEREVENT, 0);
    return PlaybackFailure::None;
}

bool GraphPlayback::VideoSize(int32_t& width, int32_t& height)
{
    long w = 0, h = 0;
    if (!hasVideo_ || !basicVideo_ || FAILED(basicVideo_->GetVideoSize(&w, &h))) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

void GraphPlayback::PlaceVideo(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (hasVideo_) video_->SetWindowPosition(x, y, width, height);
}

bool GraphPlayback::NextEvent(PlaybackEvent& event)
{
    long code = 0;
    LONG_PTR first = 0, second = 0;
    if (FAILED(events_->GetEvent(&code, &first, &second, 0))) return false;
    events_->FreeEventParams(code, first, second);
    switch (code) {
    case EC_COMPLETE: event = PlaybackEvent::Complete; break;
    case EC_USERABORT: event = PlaybackEvent::UserAbort; break;
    case EC_ERRORABORT: event = PlaybackEvent::ErrorAbort; break;
    default: event = PlaybackEvent::Other; break;
    }
    return true;
}

bool GraphPlayback::IsFullScreen()
{
    long mode = OAFALSE;
    return hasVideo_ && SUCCEEDED(video_->get_FullScreenMode(&mode)) && mode != OAFALSE;
}

bool GraphPlayback::SetFullScreen(bool on)
{
    if (!hasVideo_) return !on;
    if (on) {
        // The keys of the full-screen window reach the panel, so that the
        // space bar leaves full screen again.
        video_->get_MessageDrain(&savedDrain_);
        if (FAILED(video_->put_MessageDrain(reinterpret_cast<OAHWND>(panel_)))) return false;
        return SUCCEEDED(video_->put_FullScreenMode(OATRUE));
    }
    video_->put_FullScreenMode(OAFALSE);
    video_->put_MessageDrain(savedDrain_);
    // Back in its panel the video window keeps the picture's full-screen
    // placement, a magnified corner of it, until the panel is resized: it
    // is placed in the panel again.
    RECT panel{};
    ::GetClientRect(panel_, &panel);
    video_->SetWindowPosition(0, 0, panel.right, panel.bottom);
    video_->SetWindowForeground(OATRUE);
    ::UpdateWindow(panel_);
    ::SetForegroundWindow(panel_);
    ::SetFocus(panel_);
    return true;
}

}  // namespace

PlaybackFactory DirectShowPlayback(HWND panel)
{
    return [panel](const std::string& path) -> PlaybackOpening {
        auto playback = std::make_unique<GraphPlayback>(panel);
        PlaybackOpening opening;
        opening.failure = playback->Open(path);
        if (opening.failure == PlaybackFailure::None) opening.playback = std::move(playback);
        return opening;
    };
}
