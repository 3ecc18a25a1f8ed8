#pragma once
// Takes the Preview button of GTK's print dialog over from GTK, whose own preview hands a PDF to an
// outside previewer and, where there is none, ends the dialog without a word. With this object on a
// print operation the button ends the dialog, nothing is printed, and the operation returns: the caller
// then shows the pages itself, and prints them with the dialog's settings when the user asks to.
// Lives as long as the operation runs.
#include <vector>

typedef struct _GtkPrintOperation GtkPrintOperation;
typedef struct _GtkPrintOperationPreview GtkPrintOperationPreview;
typedef struct _GtkPrintContext GtkPrintContext;
typedef struct _GtkWindow GtkWindow;

class CPrintDialogPreview {
public:
  explicit CPrintDialogPreview(GtkPrintOperation* operation);

  // The user pressed the dialog's Preview button.
  bool WasAsked() const { return m_asked; }
  // The pages of the dialog's page choice, from 0, ascending; known once the preview was asked.
  const std::vector<int>& GetChosenPages() const { return m_chosen; }

private:
  static int OnPreview(GtkPrintOperation* operation, GtkPrintOperationPreview* preview, GtkPrintContext* context,
                       GtkWindow* parent, void* data);
  static void OnReady(GtkPrintOperationPreview* preview, GtkPrintContext* context, void* data);

  bool m_asked = false;
  std::vector<int> m_chosen;
};
