// PlayerDialog: the music disk's one window. It composes its skin from the bitmap resources, plays
// the fourteen embedded modules one after another, keeps its labels and position bar up to date,
// snaps to the screen edges and the taskbar, and opens the makers' home page.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/audio/bass.h"
#include "platform/bus/media_controls.h"
#include "platform/win/shell.h"
#include "skin/skin_dialog.h"

enum PlaybackState : std::int32_t { Playing = 0, Paused = 1, Stopped = 2 };

class PlayerDialog : public SkinDialog {
 public:
  static constexpr int kTrackCount = 14;
  static constexpr UINT_PTR kPositionTimer = 1;
  // Carries the end of a module from the audio thread to the window's own thread; wParam is the
  // module that ended.
  static constexpr UINT kTrackEndMessage = WM_APP + 1;
  // A seek the desktop asks for; lParam is the time wanted, in microseconds from the track's start.
  static constexpr UINT kSeekMessage = WM_APP + 2;
  // The level the desktop sets; lParam is the level wanted, 0 to 100.
  static constexpr UINT kVolumeMessage = WM_APP + 3;
  // Ends the info line's showing of the level.
  static constexpr UINT_PTR kVolumeTimer = 2;
  // The system command that opens the About box (its low four bits are free).
  static constexpr UINT kAboutCommand = 0x0010;

  explicit PlayerDialog(CWnd* parent = nullptr);
  ~PlayerDialog() override;

  BOOL OnInitDialog() override;
  // Space, Left and Right run PLAY or PAUSE, PREV and NEXT wherever the focus is in the window.
  // Ctrl+D switches the window system between single and double size. + and - (the keypad's too)
  // raise and lower the level, M mutes and unmutes.
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnButtonClick(CString name) override;
  // Switches the window system between single and double size, as Ctrl+D and the menu do.
  void ToggleDoubleSize();
  void OnTrackbarNotify(CString name, int code, int pos) override;

  void ResetPlayback();
  // Raises (positive) or lowers the level by `steps` steps of 5 %, within 0 to 100 %, and shows it.
  void ChangeVolume(int steps);
  // Silences the output, or gives back the level it had before.
  void ToggleMute();
  void LoadTrack(int i);
  void UpdateTrackInfo(int i);
  // The end-of-module notification; runs on the audio thread, so it only posts kTrackEndMessage.
  static void OnTrackEnd(HSYNC sync, DWORD channel, DWORD data, DWORD user);

  void SnapToEdges(WINDOWPOS* pos);
  // The shell's convention: above 32 is success.
  int OpenUrl(const char* url, int showCommand);
  // Copies the default value of root\subKey into dest (260 bytes at least); 0 on success, else the
  // registry's error and dest is untouched. subKey may be dest.
  static LONG ReadRegistryDefault(HKEY root, const char* subKey, char* dest);
  // Opens the home page; when the desktop cannot, says so in a message box.
  void OpenHomePage();

  // The file that keeps the player's state between runs; empty without a home folder.
  static std::string StateFile();
  // Moves the new window to where the state file says it last was, if that is on the screen.
  void RestorePlacement();
  void SavePlacement();
  // The level the state file keeps, 0 to 100; 100 when it keeps none that is whole and in range.
  static int SavedVolume();

  int m_track = 0;
  PlaybackState m_state = Stopped;
  HMUSIC m_music = 0;
  bool m_positionDragging = false;
  int m_snapDistanceY = 0;
  int m_snapDistanceX = 0;
  HICON m_hIcon = nullptr;
  // The loaded module has been started since it was loaded or stopped, so a resume from Paused
  // continues it; otherwise PLAY has to start it.
  bool m_moduleStarted = false;
  // The desktop's media controls, opened by the application before the window; may be null.
  HMEDIACONTROLS m_mediaControls = nullptr;
  // The output level, 0 to 100.
  int m_volume = 100;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSysCommand(UINT id, LPARAM lParam);
  // Marks the menu's Double size while the window is shown at double size.
  LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnClose();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  void OnWindowPosChanging(WINDOWPOS* pos);
  LRESULT OnTrackEndMessage(WPARAM channel, LPARAM);
  // Media keys and the desktop's commands, run as the buttons run them.
  LRESULT OnAppCommand(WPARAM, LPARAM lParam);
  LRESULT OnSeekMessage(WPARAM, LPARAM microseconds);
  // The wheel anywhere over the window, its controls included, changes the level.
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM);
  LRESULT OnVolumeMessage(WPARAM, LPARAM level);

  DECLARE_MESSAGE_MAP()

 private:
  void ComposeSkin();
  BOOL AddButton(LPCSTR name, LPCSTR tooltip, int x, int y, int width, int height);
  BOOL AddText(LPCSTR name, LPCSTR fontFace, BOOL bold, int fontHeight, COLORREF colour, int x, int y, int width,
               int height, LPCSTR text);
  // Stops the output and frees the module, so that no end notification can follow.
  void ReleaseMusic();
  // Starts the position timer again after a pause or a stop, which let it go.
  void FollowPosition();
  // Moves the module to the start of `order` unless it is in that order already, as the bar does.
  void SeekToOrder(DWORD order);
  // Tells the media controls the state, with the track's details when `track` is set.
  void PublishState(bool track);
  // Sets the output level, held within 0 to 100, and tells the desktop.
  void ApplyVolume(int level);
  // Puts text on the info line, or keeps it for when the level has been shown.
  void ShowInfo(const CString& text);
  // Shows the level on the info line for a second.
  void ShowVolume();
  void EndVolumeDisplay();

  bool m_followingPosition = false;
  MEDIA_PLAYER_STATE m_published{};
  // The level M took away, 0 when it is not muted.
  int m_mutedFrom = 0;
  // The wheel's turn not yet a whole step.
  int m_wheelTurned = 0;
  bool m_volumeShown = false;
  // What the info line shows when it does not show the level.
  CString m_infoText;
};

// The live player; read by the audio thread's end notification.
extern std::atomic<PlayerDialog*> thePlayer;
