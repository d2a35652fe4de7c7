# Qt's widget headers take seconds to parse in every source file that
# includes them, more than most of our files take to compile. The targets
# built on Qt Widgets parse them once, as a precompiled header.
set(TARVO_QT_PRECOMPILED
    <QtCore/QString> <QtCore/QObject> <QtCore/QTimer> <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QDir>
    <QtGui/QImage> <QtGui/QPainter> <QtGui/QScreen> <QtGui/QMouseEvent> <QtGui/QKeyEvent> <QtGui/QAction>
    <QtWidgets/QApplication> <QtWidgets/QMainWindow> <QtWidgets/QDialog> <QtWidgets/QWidget>
    <QtWidgets/QMenu> <QtWidgets/QMenuBar> <QtWidgets/QToolBar> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
    <QtWidgets/QPushButton> <QtWidgets/QSpinBox> <QtWidgets/QCheckBox> <QtWidgets/QRadioButton>
    <QtWidgets/QGroupBox> <QtWidgets/QComboBox> <QtWidgets/QSlider> <QtWidgets/QMessageBox>
    <QtWidgets/QFileDialog> <QtWidgets/QLayout>)

# tarvo_precompile_qt(TARGET [HEADER...]): the headers above, and any more
# the target needs, precompiled for TARGET.
function(tarvo_precompile_qt Target)
  target_precompile_headers(${Target} PRIVATE ${TARVO_QT_PRECOMPILED} ${ARGN})
endfunction()
