#pragma once

// The screen panels and the kit controls that AppState points at.
namespace ozlet {
namespace ui {
class ScreenPanel;
class Button;
class Label;
class TextInput;
class CheckBox;
class ComboBox;
class ProgressBar;
class ImageView;
class ListView;
class Stage;
class Animator;
struct TextFormat;
} // namespace ui

struct SHSplashPanel;
struct BackgroundPanel;
struct MessagePanel;
struct ToastPanel;
struct PicklistPanel;
struct PopuplistmcPanel;
struct PopuplistbgPanel;
struct MenuPanel;
struct LoginPanel;
struct ForgotPanel;
struct RegisterPanel;
struct ActivationPanel;
struct PhonenumberPanel;
struct ProfilePanel;
struct PasswordPanel;
struct OptionsPanel;
struct SettingsPanel;
struct AboutPanel;
struct LicensePanel;
struct WebviewPanel;
struct WelcomePanel;
struct NotificationPanel;
struct ContactPanel;
struct ContactSelectPanel;
struct NoContactsPanel;
struct NetworkContactPanel;
struct PhonecontactPanel;
struct SearchPanel;
struct InvitePanel;
struct InviteSMSPanel;
struct IMPanel;
struct ImSelectPanel;
struct SmileyPanel;
struct SharingSelectPanel;
struct MediaPopupPanel;
struct GroupPanel;
struct GroupManagePanel;
struct GroupPostPanel;
struct GroupChatPanel;
struct GroupMorePanel;
struct GroupNewPanel;
struct CallhistoryPanel;
struct LogsdeletePanel;
struct JjPanel;
struct JjconPanel;
struct CallMessagePanel;
struct JovOutDialPanel;
struct JwcPanel;
struct SmsPanel;
struct SendfilePanel;
struct ReceivefilePanel;
struct AvPanel;
struct AvmessagePanel;
struct RecordingPanel;
struct DrawingPanel;
struct FullscreenPanel;
struct LocationPanel;
} // namespace ozlet
