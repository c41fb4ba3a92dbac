// The host's wrapper of the guide control: made in a host window by the guide's class id, it holds the
// guide's dispatch interface and calls the guide's members through it. A call the guide refuses, or a call
// while no interface is held, throws control_hosts::DispatchError in the caller.
#pragma once

#include <cstdint>
#include <string>

#include "hosted_control.h"

class CRefpaneCtrl : public control_hosts::HostedControl {
  public:
    // Creates the guide control as a child of `parent`, then takes its interface; false when the control
    // cannot be made (GetLastError).
    bool Create(com::ClassLoader& loader, wxWindow* parent, const wxRect& rect, int child_id);
    // Takes the guide interface of the control; keeps the one held before when the control has none.
    void AttachDispatch();
    com::IDispatch* GetGuide() const { return guide_.get(); }

    bool InitializeGuide();
    bool InitializeGuideContent(const std::string& content);
    bool FillRecomendedCommonChapter(std::uint8_t sign);
    bool ReleaseRecomendedCommonChapter();
    std::string GetGuideDocFile() const;
    void SetGuideDocFile(const std::string& path);
    std::uint32_t GetBackColor() const;
    void SetBackColor(std::uint32_t colour);
    std::uint32_t GetForeColor() const;
    void SetForeColor(std::uint32_t colour);
    std::uint8_t GetSendExtendedInformation() const;
    void SetSendExtendedInformation(std::uint8_t send);
    std::uint8_t GetShowExtendedTransformations() const;
    void SetShowExtendedTransformations(std::uint8_t show);
    std::uint8_t GetLocked() const;
    void SetLocked(std::uint8_t locked);
    std::uint8_t GetShowRecomendedChapter() const;
    void SetShowRecomendedChapter(std::uint8_t show);

  private:
    com::ComPtr<com::IDispatch> guide_;
};
