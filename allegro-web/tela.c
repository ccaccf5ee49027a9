/* The browser port's graphics driver: the screen is a 32-bit bitmap in
 * memory, and what changed on it since the last look is copied to the
 * page's canvas (Module.canvas) whenever the program waits. The screen's
 * drawing methods are wrapped, as Allegro's X driver wraps its screen's,
 * so that each records the box it drew in, and within that box only the
 * pixels that differ from what the canvas shows are copied: a program
 * waiting on an unchanged screen copies nothing, and one that redraws its
 * whole screen to change a card copies about that card.
 *
 * The canvas is drawn sharp at any size the page shows it: its pixels are
 * the screen's, each made a square of k x k (the nearest whole factor of
 * the canvas's size in device pixels, see ajusta_escala), and the browser
 * scales that by what remains, smoothly, which blurs an edge by at most
 * about a device pixel where stretching the screen itself would blur it by
 * the whole scale.
 *
 * Only 32 bits per pixel, the canvas's own: any other depth is refused.
 * The colour shifts are the canvas's byte order (red, green, blue, alpha
 * in memory), so a row goes to the canvas as it is, with alpha set. */

#include <string.h>

#include <emscripten.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

static BITMAP *web_init(int w, int h, int v_w, int v_h, int color_depth);
static void web_exit(BITMAP *b);
static int web_set_mouse_sprite(BITMAP *sprite, int xfocus, int yfocus);
static int web_show_mouse(BITMAP *bmp, int x, int y);
static void web_hide_mouse(void);
static void web_move_mouse(int x, int y);

GFX_DRIVER gfx_web =
{
   GFX_WEB,
   empty_string,
   empty_string,
   "Canvas",
   web_init,
   web_exit,
   NULL,                         /* scroll */
   NULL,                         /* vsync */
   NULL,                         /* set_palette */
   NULL,                         /* request_scroll */
   NULL,                         /* poll_scroll */
   NULL,                         /* enable_triple_buffer */
   NULL,                         /* create_video_bitmap */
   NULL,                         /* destroy_video_bitmap */
   NULL,                         /* show_video_bitmap */
   NULL,                         /* request_video_bitmap */
   NULL,                         /* create_system_bitmap */
   NULL,                         /* destroy_system_bitmap */
   web_set_mouse_sprite,
   web_show_mouse,
   web_hide_mouse,
   web_move_mouse,
   NULL,                         /* drawing_mode */
   NULL,                         /* save_video_state */
   NULL,                         /* restore_video_state */
   NULL,                         /* set_blender_mode */
   NULL,                         /* fetch_mode_list */
   0, 0,                         /* physical size, set by init */
   TRUE,                         /* linear */
   0,                            /* bank_size */
   0,                            /* bank_gran */
   0,                            /* vid_mem */
   0,                            /* vid_phys_base */
   TRUE                          /* windowed */
};

/* The screen's pixels, and what the canvas is shown: the same pixels with
 * alpha set, the canvas keeping an unset alpha as transparent. */
static uint32_t *pixels = NULL;
static uint32_t *quadro = NULL;
static int largura = 0, altura = 0;

/* The box drawn in since the last copy: x0 > x1 when nothing was. */
static int sujo_x0, sujo_y0, sujo_x1, sujo_y1;

/* Set inside a wrapped method, whose box is recorded once it returns:
 * the rows it touches on its way are not recorded one by one. */
static int num_metodo = 0;

/* The screen's methods as Allegro made them, which the wrappers call. */
static GFX_VTABLE originais;

/* The last row handed out through write_bank outside a wrapped method,
 * recorded when the next one is asked for or the drawing ends. */
static int ultima_linha = -1;



/* marca:
 *  Adds the box of w x h pixels at x, y of bitmap bmp (the screen or a
 *  sub-bitmap of it) to what changed, kept inside the screen.
 */
static void marca(BITMAP *bmp, int x, int y, int w, int h)
{
   int x0 = x + bmp->x_ofs, y0 = y + bmp->y_ofs;
   int x1 = x0 + w - 1, y1 = y0 + h - 1;

   if (x0 < 0) x0 = 0;
   if (y0 < 0) y0 = 0;
   if (x1 >= largura) x1 = largura - 1;
   if (y1 >= altura) y1 = altura - 1;
   if (x0 > x1 || y0 > y1)
      return;
   if (sujo_x0 > sujo_x1) {
      sujo_x0 = x0; sujo_y0 = y0; sujo_x1 = x1; sujo_y1 = y1;
      return;
   }
   if (x0 < sujo_x0) sujo_x0 = x0;
   if (y0 < sujo_y0) sujo_y0 = y0;
   if (x1 > sujo_x1) sujo_x1 = x1;
   if (y1 > sujo_y1) sujo_y1 = y1;
}



/* marca_recorte:
 *  Adds the clipping rectangle of bmp, the most a method can have drawn in.
 */
static void marca_recorte(BITMAP *bmp)
{
   if (bmp->clip)
      marca(bmp, bmp->cl, bmp->ct, bmp->cr - bmp->cl, bmp->cb - bmp->ct);
   else
      marca(bmp, 0, 0, bmp->w, bmp->h);
}



/* web_write_line:
 *  Hands out a row for a drawing routine that is not wrapped (lines,
 *  circles, polygons, text through putpixel...): each such row counts as
 *  changed across the screen's width.
 */
static uintptr_t web_write_line(BITMAP *bmp, int line)
{
   int linha = line + bmp->y_ofs;

   if (!num_metodo) {
      if (ultima_linha >= 0 && ultima_linha != linha)
         marca(screen, 0, ultima_linha, largura, 1);
      ultima_linha = linha;
   }
   return (uintptr_t)bmp->line[line];
}



/* web_unwrite_line:
 *  Records the last row handed out, once the routine is done with it.
 */
static void web_unwrite_line(BITMAP *bmp)
{
   (void)bmp;
   if (!num_metodo && ultima_linha >= 0) {
      marca(screen, 0, ultima_linha, largura, 1);
      ultima_linha = -1;
   }
}



/* The wrappers: each calls Allegro's method, then records its box. */

static void web_putpixel(BITMAP *dst, int x, int y, int color)
{
   num_metodo++;
   originais.putpixel(dst, x, y, color);
   num_metodo--;
   marca(dst, x, y, 1, 1);
}

static void web_hline(BITMAP *dst, int x1, int y, int x2, int color)
{
   num_metodo++;
   originais.hline(dst, x1, y, x2, color);
   num_metodo--;
   if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
   marca(dst, x1, y, x2 - x1 + 1, 1);
}

static void web_hfill(BITMAP *dst, int x1, int y, int x2, int color)
{
   num_metodo++;
   originais.hfill(dst, x1, y, x2, color);
   num_metodo--;
   if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
   marca(dst, x1, y, x2 - x1 + 1, 1);
}

static void web_vline(BITMAP *dst, int x, int y1, int y2, int color)
{
   num_metodo++;
   originais.vline(dst, x, y1, y2, color);
   num_metodo--;
   if (y1 > y2) { int t = y1; y1 = y2; y2 = t; }
   marca(dst, x, y1, 1, y2 - y1 + 1);
}

static void web_rectfill(BITMAP *dst, int x1, int y1, int x2, int y2, int color)
{
   num_metodo++;
   originais.rectfill(dst, x1, y1, x2, y2, color);
   num_metodo--;
   if (x1 > x2) { int t = x1; x1 = x2; x2 = t; }
   if (y1 > y2) { int t = y1; y1 = y2; y2 = t; }
   marca(dst, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

static void web_clear_to_color(BITMAP *dst, int color)
{
   num_metodo++;
   originais.clear_to_color(dst, color);
   num_metodo--;
   marca_recorte(dst);
}

static void web_blit_from_memory(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.blit_from_memory(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_blit_from_system(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.blit_from_system(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_blit_to_self(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.blit_to_self(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_blit_to_self_forward(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.blit_to_self_forward(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_blit_to_self_backward(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.blit_to_self_backward(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_masked_blit(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h)
{
   num_metodo++;
   originais.masked_blit(src, dst, sx, sy, dx, dy, w, h);
   num_metodo--;
   marca(dst, dx, dy, w, h);
}

static void web_draw_sprite(BITMAP *dst, BITMAP *sprite, int x, int y)
{
   num_metodo++;
   originais.draw_sprite(dst, sprite, x, y);
   num_metodo--;
   marca(dst, x, y, sprite->w, sprite->h);
}

static void web_draw_sprite_ex(BITMAP *dst, BITMAP *sprite, int x, int y, int mode, int flip)
{
   num_metodo++;
   originais.draw_sprite_ex(dst, sprite, x, y, mode, flip);
   num_metodo--;
   marca(dst, x, y, sprite->w, sprite->h);
}

static void web_draw_trans_sprite(BITMAP *dst, BITMAP *sprite, int x, int y)
{
   num_metodo++;
   originais.draw_trans_sprite(dst, sprite, x, y);
   num_metodo--;
   marca(dst, x, y, sprite->w, sprite->h);
}

static void web_draw_character(BITMAP *dst, BITMAP *sprite, int x, int y, int color, int bg)
{
   num_metodo++;
   originais.draw_character(dst, sprite, x, y, color, bg);
   num_metodo--;
   marca(dst, x, y, sprite->w, sprite->h);
}

static void web_draw_glyph(BITMAP *dst, AL_CONST FONT_GLYPH *glyph, int x, int y, int color, int bg)
{
   num_metodo++;
   originais.draw_glyph(dst, glyph, x, y, color, bg);
   num_metodo--;
   marca(dst, x, y, glyph->w, glyph->h);
}



/* embrulha_metodos:
 *  Keeps the screen's methods and puts the wrappers in their place; the
 *  methods not wrapped reach the pixels through write_bank, which records
 *  whole rows.
 */
static void embrulha_metodos(GFX_VTABLE *vtable)
{
   memcpy(&originais, vtable, sizeof(GFX_VTABLE));
   vtable->unwrite_bank = web_unwrite_line;
   vtable->putpixel = web_putpixel;
   vtable->hline = web_hline;
   vtable->hfill = web_hfill;
   vtable->vline = web_vline;
   vtable->rectfill = web_rectfill;
   vtable->clear_to_color = web_clear_to_color;
   vtable->blit_from_memory = web_blit_from_memory;
   vtable->blit_from_system = web_blit_from_system;
   vtable->blit_to_self = web_blit_to_self;
   vtable->blit_to_self_forward = web_blit_to_self_forward;
   vtable->blit_to_self_backward = web_blit_to_self_backward;
   vtable->masked_blit = web_masked_blit;
   vtable->draw_sprite = web_draw_sprite;
   vtable->draw_sprite_ex = web_draw_sprite_ex;
   vtable->draw_trans_sprite = web_draw_trans_sprite;
   vtable->draw_character = web_draw_character;
   vtable->draw_glyph = web_draw_glyph;
}



/* abre_canvas:
 *  Readies the page's canvas for a screen of w x h: the screen's picture is
 *  kept at its own size on a canvas off the page (the frame), and the
 *  page's canvas shows it k times larger, k chosen for the canvas's size on
 *  the page and the screen's density (ajusta_escala), again whenever
 *  either changes. False when the page has no canvas.
 */
EM_JS(int, abre_canvas, (int w, int h), {
   var canvas = Module['canvas'];
   if (!canvas || !canvas.getContext) return 0;
   var contexto = canvas.getContext('2d', { alpha: false });
   var quadro = document.createElement('canvas');
   quadro.width = w;
   quadro.height = h;
   var contextoDoQuadro = quadro.getContext('2d', { alpha: false });
   if (!contexto || !contextoDoQuadro) return 0;
   var tela = { contexto: contexto, quadro: quadro, contextoDoQuadro: contextoDoQuadro, escala: 0, imagem: null };

   /* ajusta_escala: the largest whole factor k of the screen the canvas's
    * size in device pixels holds, unless what would remain to stretch
    * smoothly is over a fifth (a phone's 1.54 would blur as 1 x 1.54 does):
    * then one more, and the browser shrinks it, which keeps edges crisp.
    * At most 4, memory's sake (a canvas of 2800 x 2800). */
   var ajusta = function() {
      var r = canvas.getBoundingClientRect();
      var densidade = window.devicePixelRatio || 1;
      var q = Math.max(r.width * densidade / w, r.height * densidade / h);
      var k = Math.max(1, Math.floor(q + 0.001));
      if (q / k > 1.2) k++;
      k = Math.min(k, 4);
      if (k === tela.escala) return;
      tela.escala = k;
      canvas.width = w * k;
      canvas.height = h * k;
      contexto.imageSmoothingEnabled = false;
      contexto.drawImage(quadro, 0, 0, w * k, h * k);
   };
   tela.ajusta = ajusta;
   ajusta();
   if (typeof ResizeObserver === 'function') new ResizeObserver(ajusta).observe(canvas);
   window.addEventListener('resize', ajusta);
   /* A window moved to a screen of another density resizes nothing. */
   var vigiaDensidade = function() {
      if (!window.matchMedia) return;
      var consulta = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      if (!consulta.addEventListener) return;
      consulta.addEventListener('change', function() { ajusta(); vigiaDensidade(); }, { once: true });
   };
   vigiaDensidade();
   Module['telaDoPorte'] = tela;
   return 1;
});



/* copia_para_canvas:
 *  Puts the box x, y, w, h of the frame (w_total pixels a row, at quadro in
 *  the program's memory) on the frame's canvas, and that box, scaled, on
 *  the page's. The ImageData over the memory is made again when the memory
 *  has grown (its buffer is then a new one). The first time, the page's
 *  Module.primeiraImagem is called (once). The names shared with the page
 *  are listed in web/contrato.md.
 */
EM_JS(void, copia_para_canvas, (uint32_t *quadro, int w_total, int h_total, int x, int y, int w, int h), {
   var tela = Module['telaDoPorte'];
   if (!tela) return;
   var imagem = tela.imagem;
   if (!imagem || imagem.data.buffer !== HEAPU8.buffer) {
      imagem = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, quadro, w_total * h_total * 4), w_total, h_total);
      tela.imagem = imagem;
   }
   tela.contextoDoQuadro.putImageData(imagem, 0, 0, x, y, w, h);
   var k = tela.escala;
   tela.contexto.drawImage(tela.quadro, x, y, w, h, x * k, y * k, w * k, h * k);
   var primeira = Module['primeiraImagem'];
   if (primeira) {
      Module['primeiraImagem'] = null;
      primeira();
   }
});



/* A band of this many rows is compared at a time: the pixels that changed
 * in it go to the canvas as one box (with the next band's, when the two
 * meet), so changes far apart are not copied as one large box. */
#define LINHAS_DA_FAIXA 16

/* Boxes of changed pixels waiting to go to the canvas, joined when they
 * touch. */
static int caixa_x0, caixa_y0, caixa_x1, caixa_y1, com_caixa;

static void manda_caixa(void)
{
   if (com_caixa)
      copia_para_canvas(quadro, largura, altura, caixa_x0, caixa_y0, caixa_x1 - caixa_x0 + 1,
                        caixa_y1 - caixa_y0 + 1);
   com_caixa = FALSE;
}

/* junta_caixa:
 *  One band's box of changed pixels: joined to the box waiting when they
 *  touch (the band right under it, columns shared), or sent on its own.
 */
static void junta_caixa(int x0, int y0, int x1, int y1)
{
   if (com_caixa && y0 <= caixa_y1 + LINHAS_DA_FAIXA && x0 <= caixa_x1 && x1 >= caixa_x0) {
      if (x0 < caixa_x0) caixa_x0 = x0;
      if (x1 > caixa_x1) caixa_x1 = x1;
      caixa_y1 = y1;
      return;
   }
   manda_caixa();
   caixa_x0 = x0; caixa_y0 = y0; caixa_x1 = x1; caixa_y1 = y1;
   com_caixa = TRUE;
}



/* _al_web_mostra_tela:
 *  Copies the pixels of the box drawn in that differ from the frame's to
 *  it, with alpha set, and those boxes of the frame to the canvas.
 */
void _al_web_mostra_tela(void)
{
   int faixa, y, x;

   if (!pixels)
      return;
   if (ultima_linha >= 0 && !num_metodo) {
      marca(screen, 0, ultima_linha, largura, 1);
      ultima_linha = -1;
   }
   if (sujo_x0 > sujo_x1)
      return;
   com_caixa = FALSE;
   for (faixa = sujo_y0; faixa <= sujo_y1; faixa += LINHAS_DA_FAIXA) {
      int fim = faixa + LINHAS_DA_FAIXA - 1;
      int x0 = sujo_x1 + 1, x1 = -1, y0 = -1, y1 = -1;
      if (fim > sujo_y1)
         fim = sujo_y1;
      for (y = faixa; y <= fim; y++) {
         const uint32_t *origem = pixels + y * largura;
         uint32_t *destino = quadro + y * largura;
         int mudou = FALSE;
         for (x = sujo_x0; x <= sujo_x1; x++) {
            uint32_t p = origem[x] | 0xFF000000u;
            if (p == destino[x])
               continue;
            destino[x] = p;
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            mudou = TRUE;
         }
         if (mudou) {
            if (y0 < 0) y0 = y;
            y1 = y;
         }
      }
      if (y0 >= 0)
         junta_caixa(x0, y0, x1, y1);
   }
   manda_caixa();
   sujo_x0 = 1;
   sujo_x1 = 0;
}



/* web_init:
 *  Makes the screen: w x h at 32 bits, no larger virtual screen.
 */
static BITMAP *web_init(int w, int h, int v_w, int v_h, int color_depth)
{
   BITMAP *bmp;

   if (color_depth != 32) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE,
               get_config_text("The browser's canvas has 32 bits per pixel only"));
      return NULL;
   }
   if (w == 0 && h == 0) {
      w = ALLEGRO_WEB_LARGURA;
      h = ALLEGRO_WEB_ALTURA;
   }
   if (w <= 0 || h <= 0 || (v_w != 0 && v_w != w) || (v_h != 0 && v_h != h)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE,
               get_config_text("The browser's canvas has no virtual screen larger than itself"));
      return NULL;
   }
   if (!abre_canvas(w, h)) {
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("The page has no canvas to draw on"));
      return NULL;
   }

   pixels = _AL_MALLOC_ATOMIC((size_t)w * h * 4);
   quadro = _AL_MALLOC_ATOMIC((size_t)w * h * 4);
   if (!pixels || !quadro) {
      _AL_FREE(pixels);
      _AL_FREE(quadro);
      pixels = quadro = NULL;
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
      return NULL;
   }
   memset(pixels, 0, (size_t)w * h * 4);
   /* Transparent: every pixel of the first copy differs, and goes. */
   memset(quadro, 0, (size_t)w * h * 4);

   /* The canvas's byte order; the table's colours are made from these. */
   _rgb_r_shift_32 = 0;
   _rgb_g_shift_32 = 8;
   _rgb_b_shift_32 = 16;
   _rgb_a_shift_32 = 24;

   bmp = _make_bitmap(w, h, (uintptr_t)pixels, &gfx_web, 32, w * 4);
   if (!bmp) {
      _AL_FREE(pixels);
      _AL_FREE(quadro);
      pixels = quadro = NULL;
      ustrzcpy(allegro_error, ALLEGRO_ERROR_SIZE, get_config_text("Not enough memory"));
      return NULL;
   }
   largura = w;
   altura = h;
   gfx_web.w = w;
   gfx_web.h = h;
   gfx_web.vid_mem = w * h * 4;
   bmp->write_bank = web_write_line;
   embrulha_metodos(bmp->vtable);

   /* The first copy shows the whole screen, black until drawn on. */
   sujo_x0 = 0; sujo_y0 = 0; sujo_x1 = w - 1; sujo_y1 = h - 1;
   num_metodo = 0;
   ultima_linha = -1;
   return bmp;
}



/* web_exit:
 *  Lets the screen's memory go; the canvas keeps its last picture.
 */
static void web_exit(BITMAP *b)
{
   (void)b;
   _AL_FREE(pixels);
   _AL_FREE(quadro);
   pixels = quadro = NULL;
   largura = altura = 0;
}



/* The pointer is the browser's own: nothing of it is drawn on the screen. */

static int web_set_mouse_sprite(BITMAP *sprite, int xfocus, int yfocus)
{
   (void)sprite; (void)xfocus; (void)yfocus;
   return 0;
}

static int web_show_mouse(BITMAP *bmp, int x, int y)
{
   (void)bmp; (void)x; (void)y;
   return 0;
}

static void web_hide_mouse(void)
{
}

static void web_move_mouse(int x, int y)
{
   (void)x; (void)y;
}
