#pragma once
// The main window of QEV_FA, QEV_IN and QEV_GN: the work area where the program's forms open as
// child windows, the options bar, the menu bar, the company and branch selectors with their
// memory per login, the list-share slider (or the serial port), the personalisation and window
// tools, the about box and the exit question. A program states only its tool table and options.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QProcessEnvironment>
#include <functional>

#include "Archivo_diseno.h"
#include "Servicios.h"
#include "Tabla_herramientas.h"

class Barra_opciones;
class ComboSelector;
class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class frmMenu : public QMainWindow, public Servicios {
    Q_OBJECT
    Q_INTERFACES(Servicios)
public:
    using Fabrica = std::function<QWidget*()>;

    frmMenu(const TablaHerramientas& tabla, const OpcionesMenu& opciones, QWidget* padre = nullptr);
    ~frmMenu() override;

    // Servicios
    QString ID_EMPRESA() const override;
    QString ID_SUCURSAL() const override;
    void Bloquea_EMPSUC(const QString& formaUnload = QString()) override;
    void Calcula_Slider(const QString& H_V = QStringLiteral("H")) override;
    void Llena_empresas() override;
    void Llena_sucursales() override;
    QWidget* ventana() override { return this; }
    QSlider* Visualiza_Regs() override { return deslizador_; }
    QSerialPort* Comm_Ctrl() override { return puerto_; }
    QList<QWidget*> Formas_cargadas() const override;
    void Registra_forma(QWidget* forma) override;
    QWidget* Forma_cargada(const QString& nombre) const override;
    QMdiSubWindow* Muestra_forma(QWidget* forma) override;

    // The set-up of the load: layout file, lock rule, work-area background, caption, position.
    void SetConfiguraciones();
    // The one tool-click procedure, for the options bar and the menus alike.
    void Herramienta_click(const QString& clave);
    // Enables the tools that open this form; until a form has a factory, its tools are shown
    // disabled with the tooltip "Disponible próximamente".
    void Registra_fabrica(const QString& forma, Fabrica fabrica);
    // True once the form has a factory.
    bool Forma_disponible(const QString& forma) const override { return fabricas_.contains(forma); }
    // A new instance from the form's factory; null without one.
    QWidget* Nueva_forma(const QString& forma) override;

    QAction* herramienta(const QString& clave) const { return acciones_.value(clave); }
    ComboSelector* selectorEmpresa() const { return empresa_; }
    ComboSelector* selectorSucursal() const { return sucursal_; }
    QMdiArea* areaTrabajo() const { return area_; }
    Barra_opciones* barraOpciones() const { return opciones_; }
    QString marcaRecarga() const { return marca_; }
    QString archivoDiseno() const { return archivoDiseno_; }
    // Writes the layout file in the user's configuration folder; tells the user when it cannot.
    bool Guarda_diseno();

    static QString Texto_proximamente();
    // The slider position for a list share in percent: to the nearest whole number, a half to the
    // even neighbour.
    static int Posicion_deslizador(double parte, int maximo);

protected:
    // A program's own tool keys (after the company and branch checks); True when it handled it.
    virtual bool Accion_programa(const QString& clave);
    // A program's own check before a tool opens its form (after the company and branch checks);
    // False stops the tool.
    virtual bool Permite_herramienta(const QString& clave);
    // Where QEV_GN is: beside this program's executable.
    virtual QString Programa_QEV_GN() const;
    // Starts another program of the suite, detached, with the given environment.
    virtual bool Arranca_programa(const QString& programa, const QProcessEnvironment& entorno);
    // The company messages when the company query returned no row.
    virtual void Sin_empresas();
    // The first activation after the load (every activation, with the option cadaActivacion):
    // fills the companies. Never runs inside itself, so a message it shows cannot start it again.
    virtual void Primera_activacion();

    void Inicia_QEV_GN();
    // The change step of the company selector: the open forms refresh, the marked ones close, the
    // choice is remembered (when the program remembers it) and the second selector is filled.
    void Cambio_empresa();

    bool event(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

    const TablaHerramientas tabla_;
    const OpcionesMenu opcionesMenu_;

private:
    void Crea_acciones();
    void Actualiza_disponibles();
    QAction* Crea_accion(const QString& clave, const QString& titulo, const QString& descripcion);
    void Crea_barra_opciones();
    void Crea_menus();
    QMenu* Menu(const QString& clave) const { return menus_.value(clave); }
    void Crea_selectores();
    void Actualiza_ventanas();
    void Alinea(Qt::Orientation orientacion);

    void Cambio_sucursal();
    void Difunde_refresco();
    void Cierra_marcadas();
    void Descarga_forma(QWidget* forma);
    void Abre_selector(bool esEmpresa);
    void Activacion();
    void Deslizador_movido(int valor);
    QWidget* Forma_activa() const;

    bool Abre_forma(const FormaHerramienta& forma);
    void Fondo_trabajo();
    void Fondo_opciones();
    void Color_titulos(bool deMenu);
    void Acerca_de();

    Diseno_barras Diseno() const;
    void Aplica_diseno(const Diseno_barras& diseno);
    void Carga_fondo_trabajo(const QString& archivo);

    QMdiArea* area_ = nullptr;
    Barra_opciones* opciones_ = nullptr;
    QDockWidget* muelle_ = nullptr;
    QToolBar* barraEmpresa_ = nullptr;
    ComboSelector* empresa_ = nullptr;
    ComboSelector* sucursal_ = nullptr;
    QSlider* deslizador_ = nullptr;
    QStyle* estiloSubventana_ = nullptr;
    QSerialPort* puerto_ = nullptr;
    QHash<QString, QAction*> acciones_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, Fabrica> fabricas_;
    QList<QPointer<QWidget>> registro_;
    QList<QAction*> accionesVentanas_;
    QString archivoDiseno_;
    // The layout as the window first showed it, or as last written: the exit writes the file only
    // when the user changed it since.
    Diseno_barras disenoGuardado_;
    bool disenoTomado_ = false;
    QString marca_;
    QString fondoTrabajo_;
    QBrush fondoOriginal_;
    QColor ultimoColor_ = Qt::black;
    bool recargaEmpresas_ = false;
    bool cargada_ = false;
    bool activando_ = false;
};
